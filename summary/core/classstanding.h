// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classlist.h"
#include "summary/core/classsummary.h"

#include <QStringList>

#include <vector>

namespace summary {

// The class beside its runs: who on the class list did not run, and who stopped running
// while they needed help. Learners without a name are never named here.
struct ClassStanding
{
    // On the list, with no run in the file at all: the list's spellings, in name order.
    QStringList neverRan;
    // On the list, with runs in the file but none the filter lets through.
    QStringList noRunInRange;
    // With a From date set: learners (on the list or not) with no run in the range whose
    // latest run before it was below the threshold. Not also named under noRunInRange.
    QStringList needsHelpNoRun;
    // By learner (index into the store's learners): has runs and is not on the list.
    // All false without a list.
    std::vector<char> notOnList;
};

// `list` null or empty for no class list; `summary` one of `store`. The summary's learner
// text narrows the names as it narrows the tables.
ClassStanding classStanding(const ResultsStore& store, const ClassSummary& summary,
                            const ClassList* list, int thresholdPercent);

// The rows of the Learners table: the summary's learners, then those on `list` whom the
// summary's learner text lets through and who have no run in it (LearnerKind::NeverRan), in
// the list's order.
LearnerRows learnersWithClass(const ClassSummary& summary, const ClassList& list);

// The lines above the Learners table: "Never ran: …", "No run in these days: …",
// "Needs help (no run in these days): …", each only when it names someone.
QStringList standingLines(const ClassStanding& standing);

// Marks a learner who has runs but is missing from the class list.
inline constexpr char NotOnClassList[] = "not on the class list";

} // namespace summary
