// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/resultsstore.h"

#include <QAbstractTableModel>

#include <vector>

namespace summary {

// One learner's runs in the learner's view, in file order: when each was completed, its
// right and wrong answers and its % right. A learner of a large file has tens of thousands
// of runs, so each row is a small copy of its run (the store may grow on a worker while
// the table is drawn), its texts made when shown.
class LearnerRunsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Completed,
        Correct,
        Wrong,
        PercentRight,
        ColumnCount
    };
    // What a proxy sorts by (as detailTable() does): the completion time (runs completed in the
    // same second in file order) or the number shown.
    static constexpr int SortRole = Qt::UserRole;
    // The run's index into the store's runs, and its place among the learner's runs.
    static constexpr int StoreRunRole = Qt::UserRole + 1;
    static constexpr int PlaceRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    // The store's runs `runs` (indices, in file order), in place of those shown.
    void setRuns(const ResultsStore& store, const std::vector<int>& runs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row
    {
        qint64 completedAt = 0; // wallClockMSecs()
        int storeRun = 0;
        qint16 correct = 0;
        qint16 wrong = 0;
    };

    std::vector<Row> m_rows;
};

} // namespace summary
