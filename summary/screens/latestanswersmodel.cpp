// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/latestanswersmodel.h"

#include "summary/core/nameorder.h"

namespace summary {

// Serves a two-column table of wrong answers and their learners, each column holding the functions
// for its text and sort key. rowsOf() works out the keys ahead from the list alone, setRows()
// swaps the finished rows in, and data() picks a function by role.
const SummaryColumn<LatestAnswersModel> LatestAnswersModel::Columns[ColumnCount] = {
    {"Wrong answer", ColumnKind::Text,
     [](const LatestAnswersModel& m, int r) { return m.row(r).latest.answer; },
     [](const LatestAnswersModel& m, int r) { return double(m.row(r).order); }},
    {"Learner", ColumnKind::Text,
     [](const LatestAnswersModel& m, int r) { return m.row(r).latest.learner; },
     [](const LatestAnswersModel& m, int r) { return double(m.row(r).nameRank); }},
};

std::vector<LatestAnswersModel::Row>
LatestAnswersModel::rowsOf(const QList<LatestWrongAnswer>& latest)
{
    QStringList names;
    names.reserve(latest.size());
    for (const LatestWrongAnswer& answer : latest)
        names.append(answer.learner);
    const std::vector<int> ranks = nameRanks(names);
    std::vector<Row> rows;
    rows.reserve(std::size_t(latest.size()));
    // The list position becomes the sort key of the Wrong answer column: the third entry gets
    // order 2, so sorting there restores the list's order, not the alphabet's.
    for (qsizetype i = 0; i < latest.size(); ++i)
        rows.push_back({latest[i], int(i), ranks[std::size_t(i)]});
    return rows;
}

void LatestAnswersModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QVariant LatestAnswersModel::data(const QModelIndex& index, int role) const
{
    // An invalid index must leave here, before its column is used to index Columns.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& column = Columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return column.text(*this, index.row());
    case SortRole:
        return column.sortKey(*this, index.row());
    }
    return {};
}

} // namespace summary
