// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/nameorder.h"

#include "summary/core/classsummary.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

namespace summary {

// Keeps learners sorted by the collation keys of their names. place() and placeAlike() only store
// a key and note the learner; settle() then puts those noted into m_order, rewrites m_ranks and
// takes a new version. rankOfName() searches m_order by the current keys, so it needs settle()
// after any placing. nameRanks() ranks a plain list of texts and shares no state with the class.
void NameOrder::place(int learner, const QString& name)
{
    if (learner >= m_keys.size()) {
        m_keys.resize(qsizetype(learner) + 1);
        m_ranks.resize(std::size_t(learner) + 1, -1);
    }
    m_keys[learner] = learnerNameSortKey(name);
    m_placed.push_back(learner);
}

void NameOrder::placeAlike(int learner, const QString& name, const NameOrder& before)
{
    // Without a key to share, the learner is placed the ordinary way.
    if (learner >= before.m_keys.size() || !before.m_keys[learner]) {
        place(learner, name);
        return;
    }
    if (learner >= m_keys.size()) {
        m_keys.resize(qsizetype(learner) + 1);
        m_ranks.resize(std::size_t(learner) + 1, -1);
    }
    m_keys[learner] = before.m_keys[learner];
    m_placed.push_back(learner);
}

bool NameOrder::before(int a, int b) const
{
    // Equal names go by index, so no two learners tie and each has exactly one place. Both must
    // have a key.
    const int order = m_keys[a]->compare(*m_keys[b]);
    return order != 0 ? order < 0 : a < b;
}

// Few learners placed are moved to their places one by one; many, and the whole order is
// sorted again (a first read places thousands at once).
void NameOrder::settle()
{
    if (m_placed.empty())
        return;
    // A learner placed twice must be inserted once, and the binary search below needs this list
    // sorted.
    std::sort(m_placed.begin(), m_placed.end());
    m_placed.erase(std::unique(m_placed.begin(), m_placed.end()), m_placed.end());
    const auto less = [this](int a, int b) { return before(a, b); };
    if (m_placed.size() > MaxPlacedOneByOne) {
        m_order.clear();
        for (qsizetype learner = 0; learner < m_keys.size(); ++learner) {
            if (std::as_const(m_keys)[learner])
                m_order.push_back(int(learner));
        }
        std::sort(m_order.begin(), m_order.end(), less);
    } else {
        const auto placed = [this](int learner) {
            return std::binary_search(m_placed.begin(), m_placed.end(), learner);
        };
        // All placed learners come out first: their keys have already changed, so m_order may be
        // out of order until they are gone, and lower_bound needs it sorted.
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(), placed), m_order.end());
        for (const int learner : m_placed)
            m_order.insert(std::lower_bound(m_order.begin(), m_order.end(), learner, less),
                           learner);
    }
    for (std::size_t i = 0; i < m_order.size(); ++i)
        m_ranks[std::size_t(m_order[i])] = int(i);
    m_placed.clear();
    // One counter serves all orders, so two copies settled separately never share a version; 0 is
    // left for an order never changed.
    static std::atomic<quint64> versions{0};
    m_version = ++versions;
}

double NameOrder::rankOfName(const QString& name) const
{
    const QCollatorSortKey key = learnerNameSortKey(name);
    const auto at = std::partition_point(m_order.begin(), m_order.end(), [&](int learner) {
        return m_keys[learner]->compare(key) < 0;
    });
    // Half a place before the first learner not below the name: with two learners before it, 1.5,
    // between ranks 1 and 2.
    return double(at - m_order.begin()) - 0.5;
}

double NameOrder::rankOf(int learner, const QString& name) const
{
    if (learner >= 0 && std::size_t(learner) < m_ranks.size() && m_ranks[std::size_t(learner)] >= 0)
        return m_ranks[std::size_t(learner)];
    return rankOfName(name);
}

std::vector<int> nameRanks(const QStringList& texts)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        keys.push_back(learnerNameSortKey(text));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[std::size_t(a)].compare(keys[std::size_t(b)]) < 0;
    });
    std::vector<int> ranks(keys.size());
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Equal texts keep the rank of the first of them and the next skips ahead: "B", "A", "A"
        // get 2, 0, 0.
        if (i > 0 && keys[std::size_t(order[i - 1])].compare(keys[std::size_t(order[i])]) != 0)
            rank = int(i);
        ranks[std::size_t(order[i])] = rank;
    }
    return ranks;
}

} // namespace summary
