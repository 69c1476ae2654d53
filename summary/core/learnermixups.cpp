// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/learnermixups.h"

namespace summary {

QList<Mixup> mixupsOfRuns(const ResultsStore& store, std::span<const int> runs,
                          const WrongAnswerReader& readBack)
{
    // Runs whose answers the store still keeps are counted at once; the others are gathered for a
    // single readBack call. Both ways feed one tally, which doesn't mind the order of the runs as
    // long as each comes once.
    MixupTally tally;
    std::vector<int> toReadBack;
    for (const int run : runs) {
        const RunRecord& record = store.runs()[std::size_t(run)];
        const WrongAnswer* kept = store.recentAnswers(std::size_t(run));
        if (!kept) {
            toReadBack.push_back(run);
            continue;
        }
        for (int i = 0; i < record.wrong; ++i)
            tally.add(store, run, record.learner, kept[i].slot, kept[i].answer);
    }
    // With no reader given, the gathered runs are left out of the result.
    if (!toReadBack.empty() && readBack)
        readBack(toReadBack, [&tally, &store](int run, int slot, quint32 answer) {
            tally.add(store, run, store.runs()[std::size_t(run)].learner, slot, answer);
        });
    return tally.mixups();
}

} // namespace summary
