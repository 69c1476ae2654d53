// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/core/discrimination.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace summary {

// One run as "Export answers CSV" writes it.
struct AnswersRow
{
    QString learner; // as the Runs table names them
    QDateTime completedAt;
    SlotResults right;
};

// The order the Runs table lists runs in: by which column, which way. Runs of equal values
// keep the file's order.
enum class RunSortKey
{
    Completed,
    Learner,
    Correct,
    Wrong,
};
struct RunOrder
{
    RunSortKey key = RunSortKey::Completed;
    bool descending = false;
};

// The runs `summary` counts in `order`, as rows of the answers CSV, each learner named as
// the Runs table names them. Works on the summary and store alone, so it may run on a worker.
std::vector<AnswersRow> answersRows(const ClassSummary& summary, const ResultsStore& store,
                                    RunOrder order);

// The runs as CSV for a spreadsheet, by the rules of csvText(): a header row "Learner,
// Completed,Correct,Wrong,Q1,…,Q54", then one record per run in the order given, each
// question 1 (right) or 0 (wrong).
QByteArray answersCsvText(const std::vector<AnswersRow>& runs);

} // namespace summary
