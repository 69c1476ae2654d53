// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/sharedchunks.h"

#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace summary {

// Learners in the order of their names (compareLearnerNames), kept as learners come and
// change their names. A learner's rank is their place in that order; names of equal order
// go by learner. Adding a learner or moving one keeps the order of all the others, so a
// view sorted by these ranks stays sorted for every row but the one that moved.
class NameOrder
{
public:
    // Places learner `learner` (an index into the store's learners) under `name`, or moves
    // them there; settle() then brings the ranks up to date.
    void place(int learner, const QString& name);
    // The same for a learner whom `before` placed under the same name: their key is shared
    // with `before` rather than made again.
    void placeAlike(int learner, const QString& name, const NameOrder& before);
    void settle();
    // Each learner's rank, by learner, as the last settle() left it; -1 for one not placed.
    const std::vector<int>& ranks() const { return m_ranks; }
    // Changes whenever settle() changed the order, to a number no other order had: ranks
    // taken at one version hold while it lasts.
    quint64 version() const { return m_version; }
    // Where `name` would stand among the learners' names: a rank between those of the
    // learners before and after it.
    double rankOfName(const QString& name) const;
    // The rank of learner `learner` (an index into the store's learners; -1 for one the store
    // has no run of) as the last settle() left it, or where `name` would stand for one not
    // placed.
    double rankOf(int learner, const QString& name) const;

private:
    // Beyond this many learners placed since the order was last made, it is made anew at
    // once rather than learner by learner.
    static constexpr std::size_t MaxPlacedOneByOne = 64;

    bool before(int a, int b) const;

    // By learner; shared with the copies of the order (snapshots), chunk by chunk.
    SharedChunks<std::optional<QCollatorSortKey>> m_keys;
    std::vector<int> m_order;  // learners in name order
    std::vector<int> m_ranks;  // by learner
    std::vector<int> m_placed; // learners placed since settle()
    quint64 m_version = 0;
};

// Each text's place in the order of learners' names (compareLearnerNames); equal texts
// share a place. For the few texts of a table that are no learner's names.
std::vector<int> nameRanks(const QStringList& texts);

} // namespace summary
