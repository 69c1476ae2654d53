// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/discrimination.h"

#include <algorithm>
#include <cmath>

namespace summary {

namespace {

// Each score's part in a group of `size` runs taken from the scores in `order` (the
// group's end first): whole for the scores before the edge score, an equal share of what
// is left for the runs at it, none after it.
std::array<double, drill::SlotCount + 1> groupParts(const ScoreTable& runs, int size, int first,
                                                    int step)
{
    std::array<double, drill::SlotCount + 1> parts{};
    int before = 0;
    for (int score = first; score >= 0 && score <= drill::SlotCount; score += step) {
        const int atScore = runs.runsScoring(score);
        if (before + atScore >= size) {
            parts[std::size_t(score)] = double(size - before) / atScore;
            break;
        }
        parts[std::size_t(score)] = 1.0;
        before += atScore;
    }
    return parts;
}

} // namespace

void ScoreTable::count(const SlotResults& run, int step)
{
    const std::size_t score = run.count();
    m_runs += step;
    m_runsByScore[score] += step;
    for (std::size_t slot = 0; slot < run.size(); ++slot) {
        if (run.test(slot))
            m_rightByScore[score][slot] += step;
    }
}

DiscriminationIndices discriminationIndices(const ScoreTable& latestRuns)
{
    DiscriminationIndices indices;
    const int learners = latestRuns.runs();
    if (learners < MinLearnersForDiscrimination)
        return indices;
    const int size = int(std::lround(0.27 * learners));
    const auto top = groupParts(latestRuns, size, drill::SlotCount, -1);
    const auto bottom = groupParts(latestRuns, size, 0, 1);
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        double difference = 0;
        for (int score = 0; score <= drill::SlotCount; ++score)
            difference += (top[std::size_t(score)] - bottom[std::size_t(score)]) *
                          latestRuns.rightScoring(score, slot);
        indices[std::size_t(slot - 1)] = difference / size;
    }
    return indices;
}

DiscriminationIndices discriminationIndices(const std::vector<SlotResults>& latestRuns)
{
    ScoreTable table;
    for (const SlotResults& run : latestRuns)
        table.add(run);
    return discriminationIndices(table);
}

QString discriminationText(std::optional<double> index)
{
    if (!index)
        return QStringLiteral("\u2013");
    // Never "-0.00": a value that rounds to zero is shown as zero.
    const double shown = std::abs(*index) < 0.005 ? 0.0 : *index;
    return QString::number(shown, 'f', 2);
}

bool isLowDiscrimination(std::optional<double> index)
{
    return index && *index < LowDiscrimination;
}

} // namespace summary
