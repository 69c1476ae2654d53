// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/stoppedlearners.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace summary {

namespace {

QString daysText(int days)
{
    return days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days);
}

} // namespace

// Collects pointers into `summary.learners` with each name's rank, so that sorting moves no
// learner records; the names are copied out before returning.
StoppedLearners stoppedLearners(const ClassSummary& summary, int thresholdPercent,
                                const QDateTime& now, int days, int most)
{
    // Less than one day counts as one: then the last quiet day is yesterday, and a run today keeps
    // a learner off the list.
    const QDate lastQuiet = now.date().addDays(-std::max(1, days));
    std::vector<std::pair<double, const LearnerSummary*>> stopped; // by rank of name
    for (const LearnerSummary& learner : summary.learners) {
        if (needsHelp(learner, thresholdPercent) && learner.lastRun.date() <= lastQuiet)
            stopped.emplace_back(summary.names.rankOf(learner.learner, learner.name), &learner);
    }
    // With 5 stopped and `most` 2, two are named and `more` is 3. A negative `most` names no one.
    const auto named = std::min(stopped.size(), std::size_t(std::max(0, most)));
    // Only the first `named` places are put in order; the rest stay in no particular order, which
    // is enough for counting them.
    std::partial_sort(stopped.begin(), stopped.begin() + qsizetype(named), stopped.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    StoppedLearners found;
    for (std::size_t at = 0; at < named; ++at)
        found.names.append(stopped[at].second->name);
    found.more = int(stopped.size() - named);
    return found;
}

QString stoppedLine(const StoppedLearners& stopped, int days)
{
    if (stopped.names.isEmpty())
        return QStringLiteral("No learner who needs help has gone %1 without a run.")
            .arg(daysText(days));
    QString listed = stopped.names.join(QStringLiteral(", "));
    if (stopped.more > 0)
        listed += QStringLiteral(" \u2026 and %1 more").arg(stopped.more);
    // Both texts go in through one arg() call, so a "%1" inside a learner's name stays as it is
    // and is not taken for a place to fill.
    return QStringLiteral("Stopped (no run in the last %1, needs help): %2")
        .arg(daysText(days), listed);
}

} // namespace summary
