// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsentryreader.h"
#include "summary/core/discrimination.h"
#include "summary/core/learnerties.h"

#include <QDateTime>
#include <QString>

namespace summary {

class ResultsStore;

// What the class summary keeps of a run, enough to find its entry again and to know it.
struct RunIdentity
{
    qint64 offset = 0; // of the entry's "--Begin Entry--" line
    QDateTime completedAt;
    QString learnerKey; // its learner's key, as `ties` makes it of its name
    LearnerTies ties;
    SlotResults right;
};

// One run's answers as read back from the results file, or why they could not be.
struct RunAnswers
{
    drill::ReadEntry entry;
    QString problem; // a sentence for the teacher; empty when `entry` holds the run

    bool ok() const { return problem.isEmpty(); }
};

// What the store knows of its run `run` (an index into its runs).
RunIdentity runIdentity(const ResultsStore& store, int run);
// Which answers of the store's run `run` were right.
SlotResults slotResults(const ResultsStore& store, int run);

// Reads the entry at the run's offset in the file at `path`. When the file no longer holds
// that run there (it was replaced, or changed by hand), says so instead of showing another
// run's answers.
RunAnswers readRunAnswers(const QString& path, const RunIdentity& run);

} // namespace summary
