// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/stoppedlearners.h"

#include <algorithm>

namespace summary {

QStringList stoppedLearners(const ClassSummary& summary, int thresholdPercent, const QDateTime& now,
                            int days)
{
    const QDate lastQuiet = now.date().addDays(-std::max(1, days));
    QStringList names;
    for (const LearnerSummary& learner : summary.learners) {
        if (needsHelp(learner, thresholdPercent) && learner.lastRun.date() <= lastQuiet)
            names.append(learner.name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareLearnerNames(a, b) < 0; });
    return names;
}

QString stoppedLine(const QStringList& names, int days)
{
    if (names.isEmpty())
        return QString();
    return QStringLiteral("Stopped (no run in the last %1 %2, needs help): %3")
        .arg(days)
        .arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"), names.join(u", "));
}

} // namespace summary
