// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summarytable.h"

#include <QStringList>

namespace summary {

SummaryTableModel::SummaryTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Connected before any proxy is: the order is forgotten before a proxy sorts again.
    const auto forgetOrder = [this] { m_sortedBy.reset(); };
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, forgetOrder);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetOrder);
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this, forgetOrder);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, forgetOrder);
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, forgetOrder);
    connect(this, &QAbstractItemModel::dataChanged, this, forgetOrder);
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const auto column = orientation == Qt::Horizontal ? columnHeader(section) : std::nullopt;
    if (!column)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromUtf8(column->first);
    case SortOrderWordsRole:
        switch (column->second) {
        case ColumnKind::Text:
            return QStringList{QStringLiteral("A to Z"), QStringLiteral("Z to A")};
        case ColumnKind::Number:
            return QStringList{QStringLiteral("lowest first"), QStringLiteral("highest first")};
        case ColumnKind::Date:
            return QStringList{QStringLiteral("oldest first"), QStringLiteral("newest first")};
        }
    }
    return {};
}

QVariant SummaryTableModel::alignment(ColumnKind kind)
{
    return kind == ColumnKind::Text ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
}

void SummaryTableModel::rowsChanged(const std::vector<int>& rows, int firstColumn, int lastColumn,
                                    const QList<int>& roles)
{
    std::vector<std::pair<int, int>> ranges; // first and last row of each range of neighbours
    for (int row : rows) {
        if (!ranges.empty() && ranges.back().second == row - 1)
            ranges.back().second = row;
        else
            ranges.emplace_back(row, row);
    }
    // Many scattered rows: one signal over them all, which the views take in one pass.
    if (ranges.size() > MaxRowRanges)
        ranges = {{ranges.front().first, ranges.back().second}};
    for (const auto& [first, last] : ranges)
        Q_EMIT dataChanged(index(first, firstColumn), index(last, lastColumn), roles);
}

SummarySortProxy::SummarySortProxy(SummaryTableModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_table(source)
{
    setSortRole(SortRole);
    setSourceModel(source);
    connect(this, &QSortFilterProxyModel::sortRoleChanged, this,
            [this](int role) { m_bySortRole = role == SortRole; });
}

// What the sort role holds, compared without a QVariant for each look: a district's runs
// are sorted in a fraction of the time. Rows of a later group come last in either order.
bool SummarySortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The proxy turns the comparison round for a descending order: so is this.
    const Qt::SortOrder order = sortOrder();
    // Rows put in the order shown.
    if (m_bySortRole && m_table->rowsStandSortedBy(left.column(), order))
        return order == Qt::AscendingOrder ? left.row() < right.row() : right.row() < left.row();
    if (m_table->groupsRows()) {
        const int leftGroup = m_table->rowGroup(left.row());
        const int rightGroup = m_table->rowGroup(right.row());
        if (leftGroup != rightGroup)
            return order == Qt::AscendingOrder ? leftGroup < rightGroup : leftGroup > rightGroup;
    }
    if (!m_bySortRole)
        return QSortFilterProxyModel::lessThan(left, right);
    return m_table->sortKey(left.row(), left.column()) <
           m_table->sortKey(right.row(), right.column());
}

} // namespace summary
