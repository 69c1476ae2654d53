// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/scorebandsmodel.h"

#include "summary/screens/learnersmodel.h"

#include <algorithm>

namespace summary {

// Counts learners into score bands and offers the counts as a small table for a chart. The
// connected signals of the learners model lead to recount(), which walks all its rows afresh,
// compares the totals with m_counts and announces just the span of bands that differ. The number
// of rows is fixed, so dataChanged is the one signal a listener needs. The learners model is held
// by reference and has to live as long as this one counts from it.
ScoreBandsModel::ScoreBandsModel(const LearnersModel& learners, QObject* parent)
    : QAbstractTableModel(parent), m_learners(learners)
{
    connect(&learners, &QAbstractItemModel::dataChanged, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::rowsInserted, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::rowsRemoved, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::modelReset, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::layoutChanged, this, &ScoreBandsModel::recount);
    recount();
}

int ScoreBandsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_counts.size());
}

int ScoreBandsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ScoreBandsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return m_counts[std::size_t(index.row())];
}

QVariant ScoreBandsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == 0 ? QVariant(QStringLiteral("Learners")) : QVariant();
    return section >= 0 && section < rowCount() ? QVariant(bandText(section)) : QVariant();
}

int ScoreBandsModel::most() const
{
    return *std::max_element(m_counts.begin(), m_counts.end());
}

void ScoreBandsModel::recount()
{
    std::array<int, ScoreBandCount> counts{};
    for (int row = 0; row < m_learners.rowCount(); ++row) {
        const LearnerSummary& learner = m_learners.learner(row);
        // Learners of another kind stay out of the bands, so the counts can add up to less than
        // the learners model's rows.
        if (learner.kind() == LearnerKind::NamedWithRuns)
            ++counts[std::size_t(scoreBand(learner.latest))];
    }
    // One word for all the bands that changed: each makes the chart lay itself out anew.
    int first = -1;
    int last = -1;
    for (std::size_t band = 0; band < counts.size(); ++band) {
        if (counts[band] != m_counts[band]) {
            m_counts[band] = counts[band];
            first = first < 0 ? int(band) : first;
            last = int(band);
        }
    }
    // m_counts is complete by now, as a listener may read all bands at once. If bands 2 and 5
    // changed, the range 2 to 5 is announced.
    if (first >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, 0));
}

} // namespace summary
