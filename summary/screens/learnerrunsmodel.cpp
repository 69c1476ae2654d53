// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/learnerrunsmodel.h"

#include "summary/core/classsummary.h"

namespace summary {

namespace {

// Copies a learner's runs out of the store into small rows and answers the views from those rows
// alone. setRuns() replaces all rows within a model reset; data() then makes a cell's text, or
// hands out the plain value to sort by, on request. A row's number is the run's place in the list
// given to setRuns(), so a reader can get back from a sorted view to the run.
constexpr const char* Headers[LearnerRunsModel::ColumnCount] = {"Completed", "Correct", "Wrong",
                                                                "% right"};

} // namespace

void LearnerRunsModel::setRuns(const ResultsStore& store, const std::vector<int>& runs)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(runs.size());
    for (const int run : runs) {
        const RunRecord& record = store.runs()[std::size_t(run)];
        m_rows.push_back({.completedAt = wallClockMSecs(record.completedAt),
                          .storeRun = run,
                          .correct = record.correct,
                          .wrong = record.wrong});
    }
    // clear() keeps the old capacity, so going from a learner of many runs to one of few would
    // hold on to the memory.
    m_rows.shrink_to_fit();
    endResetModel();
}

int LearnerRunsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LearnerRunsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LearnerRunsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    const auto column = Column(index.column());
    int number = 0;
    switch (column) {
    case Completed:
        break;
    case Correct:
        number = row.correct;
        break;
    case Wrong:
        number = row.wrong;
        break;
    case PercentRight:
        number = percentRight(row.correct);
        break;
    case ColumnCount:
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return column == Completed ? summaryDateText(wallClockTime(row.completedAt))
                                   : QString::number(number);
    case SortRole:
        // The time in whole seconds makes room for the row number in the last five digits: rows 3
        // and 7 completed in second 1700000000 give 170000000000003 and 170000000000007. This
        // holds the order for row numbers below 100000.
        return column == Completed ? QVariant(row.completedAt / 1000 * 100000 + index.row())
                                   : QVariant(number);
    // These two roles answer alike in each column, so the current cell will do, whichever it is.
    case StoreRunRole:
        return row.storeRun;
    case PlaceRole:
        return index.row();
    case Qt::TextAlignmentRole:
        return column == Completed ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant LearnerRunsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return QString::fromLatin1(Headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace summary
