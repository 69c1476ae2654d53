// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"

#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace summary {

// Which of the 54 answers of a run were right: bit n - 1 for slot n.
using SlotResults = std::bitset<drill::SlotCount>;

// Fewer learners than this give no discrimination index.
inline constexpr int MinLearnersForDiscrimination = 10;
// An index below this is marked: the question does not tell strong learners from weak ones.
inline constexpr double LowDiscrimination = 0.2;
inline constexpr char LowDiscriminationText[] = "does not separate strong from weak learners";

// The latest runs of a class (one a learner) counted by score: how many scored each number
// of right answers, and how many of those got each question right. That is all the
// discrimination index depends on, and it follows a learner's new latest run at once.
class ScoreTable
{
public:
    void add(const SlotResults& run) { count(run, 1); }
    void remove(const SlotResults& run) { count(run, -1); }
    // The runs counted.
    int runs() const { return m_runs; }
    // How many runs have `score` right answers, and how many of them got slot `slot` right.
    int runsScoring(int score) const { return m_runsByScore[std::size_t(score)]; }
    int rightScoring(int score, int slot) const
    {
        return m_rightByScore[std::size_t(score)][std::size_t(slot - 1)];
    }

    friend bool operator==(const ScoreTable&, const ScoreTable&) = default;

private:
    void count(const SlotResults& run, int step);

    int m_runs = 0;
    std::array<int, drill::SlotCount + 1> m_runsByScore{};
    std::array<std::array<int, drill::SlotCount>, drill::SlotCount + 1> m_rightByScore{};
};

// The discrimination index of each question (slot n at [n - 1]), from one run per learner
// (their latest in the range): the share right among the top 27 % of learners by score
// (right answers of the run) minus the share right among the bottom 27 %, from -1 to 1.
// None for every question with fewer than MinLearnersForDiscrimination learners.
//
// Each group holds round(27 % of the learners) of them. When learners share the score at
// a group's edge, all of them belong to it with an equal part, so that the parts add up to
// the group's size: the index never depends on the order runs stand in the file, and
// learners with equal scores count alike. So a class whose learners all score the same has
// an index of 0 for every question.
using DiscriminationIndices = std::array<std::optional<double>, drill::SlotCount>;
DiscriminationIndices discriminationIndices(const ScoreTable& latestRuns);
DiscriminationIndices discriminationIndices(const std::vector<SlotResults>& latestRuns);

// "0.45", "-0.10", or "–" for none.
QString discriminationText(std::optional<double> index);
bool isLowDiscrimination(std::optional<double> index);

} // namespace summary
