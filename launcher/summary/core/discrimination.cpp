// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/discrimination.h"

#include <algorithm>
#include <cmath>

namespace launcher {

namespace {

// Each run's part in a group of `size` taken from the front of `order` (runs sorted so
// the group's end comes first): whole parts before the edge score, equal shares of what is
// left for the runs at it.
std::vector<double> groupParts(const std::vector<SlotResults>& runs, const std::vector<int>& order,
                               int size)
{
    std::vector<double> parts(runs.size(), 0.0);
    const auto score = [&](int run) { return runs[std::size_t(run)].count(); };
    const std::size_t edgeScore = score(order[std::size_t(size - 1)]);
    int before = 0;
    int atEdge = 0;
    for (int run : order) {
        if (score(run) == edgeScore)
            ++atEdge;
        else if (atEdge == 0)
            ++before;
    }
    const double share = double(size - before) / atEdge;
    for (int i = 0; i < before + atEdge; ++i) {
        const int run = order[std::size_t(i)];
        parts[std::size_t(run)] = score(run) == edgeScore ? share : 1.0;
    }
    return parts;
}

} // namespace

std::array<std::optional<double>, drill::SlotCount>
discriminationIndices(const std::vector<SlotResults>& latestRuns)
{
    std::array<std::optional<double>, drill::SlotCount> indices;
    const int learners = int(latestRuns.size());
    if (learners < MinLearnersForDiscrimination)
        return indices;
    const int size = int(std::lround(0.27 * learners));

    std::vector<int> order(latestRuns.size());
    for (int i = 0; i < learners; ++i)
        order[std::size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return latestRuns[std::size_t(a)].count() > latestRuns[std::size_t(b)].count();
    });
    const std::vector<double> top = groupParts(latestRuns, order, size);
    std::reverse(order.begin(), order.end());
    const std::vector<double> bottom = groupParts(latestRuns, order, size);

    for (int slot = 0; slot < drill::SlotCount; ++slot) {
        double topRight = 0;
        double bottomRight = 0;
        for (int run = 0; run < learners; ++run) {
            if (!latestRuns[std::size_t(run)].test(std::size_t(slot)))
                continue;
            topRight += top[std::size_t(run)];
            bottomRight += bottom[std::size_t(run)];
        }
        indices[std::size_t(slot)] = (topRight - bottomRight) / size;
    }
    return indices;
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

} // namespace launcher
