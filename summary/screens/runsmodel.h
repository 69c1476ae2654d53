// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/screens/summarytable.h"

#include <QStringList>

#include <optional>

#include <span>
#include <vector>

namespace summary {

class RunsModel final : public SummaryTableOf<RunsModel>
{
    Q_OBJECT
    friend SummaryTableOf<RunsModel>;

public:
    enum Column
    {
        Completed,
        Learner,
        Correct,
        Wrong,
        ColumnCount
    };

    using SummaryTableOf::SummaryTableOf;

    // A copy of the run: the store may grow on a worker while the table is drawn. A file
    // holds hundreds of thousands of runs, so it is kept small.
    struct Row
    {
        qint64 completedAt = 0; // wallClockMSecs()
        int storeIndex = 0;
        int learner = 0;
        qint16 correct = 0;
        qint16 wrong = 0;
    };
    // The rows of the runs of `summary` and its learners' names made ahead, which may be done
    // on a worker: a district's take tens of milliseconds to make. With a sort column, the
    // rows are put in the order the table shows them sorted by it.
    struct Prepared
    {
        std::vector<Row> rows;
        QStringList learnerNames;      // by learner of the store
        std::vector<int> learnerRanks; // by learner of the store
        std::optional<std::pair<int, Qt::SortOrder>> sortedBy;
    };
    static Prepared prepare(const ClassSummary& summary, const ResultsStore& store,
                            int sortColumn = -1, Qt::SortOrder order = Qt::AscendingOrder);

    // The runs of `summary` from `store`, in place of those shown.
    void setRuns(const ClassSummary& summary, const ResultsStore& store);
    // The same with its rows made ahead (prepare()).
    void setRuns(const ClassSummary& summary, Prepared prepared);
    // The index into the store's runs of row `row`.
    int storeIndex(int row) const { return this->row(row).storeIndex; }
    // `summary` continues the one shown (a grown file): only its new runs are added.
    void appendRuns(const ClassSummary& summary, const ResultsStore& store);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    static const SummaryColumn<RunsModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }
    // What a row sorts by in `column`, the learners ranked by `ranks` (SortRole).
    static double sortKeyOf(const Row& row, int column, const std::vector<int>& ranks);
    static QStringList learnerNamesOf(const ClassSummary& summary);

    static Row rowOf(int storeIndex, const ResultsStore& store);
    // Rows for these runs after those shown, with room for a quarter more: rows appended
    // later are not copied with the others (room never written to costs address space only).
    void addRows(std::span<const int> storeIndices, const ResultsStore& store);
    // The names and ranks of the learners who changed or came (ClassSummary::changedLearners).
    void takeChangedLearnerNames(const ClassSummary& summary);

    std::vector<Row> m_rows;
    QStringList m_learnerNames;     // as shown, by learner of the store
    std::vector<int> m_learnerRank; // in the order of names, by learner of the store
    quint64 m_ranksVersion = 0;     // of the NameOrder m_learnerRank was taken from
};

} // namespace summary
