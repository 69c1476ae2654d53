// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/discrimination.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace launcher {

// One run as "Export answers CSV" writes it.
struct AnswersRow
{
    QString learner; // as the Runs table names them
    QDateTime completedAt;
    SlotResults right;
};

// The runs as CSV for a spreadsheet, by the rules of csvText(): a header row "Learner,
// Completed,Correct,Wrong,Q1,…,Q54", then one record per run in the order given, each
// question 1 (right) or 0 (wrong).
QByteArray answersCsvText(const std::vector<AnswersRow>& runs);

} // namespace launcher
