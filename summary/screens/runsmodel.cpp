// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/runsmodel.h"

namespace summary {

namespace {

// Keeps the runs as a table with one small row each, while the learners' names stand apart in a
// list indexed by learner number. A whole new set goes through prepare(), which reads only its
// arguments and can sort the rows beforehand, and then setRuns(), which puts the result in the
// model. Later runs are added at the end by appendRuns(). In both ways the names and their ranks
// are brought up to date before the rows that refer to them.
QString number(int value)
{
    return QString::number(value);
}

} // namespace

// The entries must follow the Column enum, which data() uses as the position. All sort keys come
// from sortKeyOf(), the function prepare() sorts with, so rows sorted beforehand agree with what a
// view asks for under SortRole.
const SummaryColumn<RunsModel> RunsModel::Columns[ColumnCount] = {
    {"Completed", ColumnKind::Date,
     [](const RunsModel& m, int r) { return summaryDateText(wallClockTime(m.row(r).completedAt)); },
     [](const RunsModel& m, int r) { return sortKeyOf(m.row(r), Completed, m.m_learnerRank); }},
    {"Learner", ColumnKind::Text,
     [](const RunsModel& m, int r) { return m.m_learnerNames.value(m.row(r).learner); },
     [](const RunsModel& m, int r) { return sortKeyOf(m.row(r), Learner, m.m_learnerRank); }},
    {"Correct", ColumnKind::Number,
     [](const RunsModel& m, int r) { return number(m.row(r).correct); },
     [](const RunsModel& m, int r) { return sortKeyOf(m.row(r), Correct, m.m_learnerRank); }},
    {"Wrong", ColumnKind::Number, [](const RunsModel& m, int r) { return number(m.row(r).wrong); },
     [](const RunsModel& m, int r) { return sortKeyOf(m.row(r), Wrong, m.m_learnerRank); }},
};

// The ranks are a parameter and not read from the model, because prepare() sorts by ranks the
// model does not have yet.
double RunsModel::sortKeyOf(const Row& row, int column, const std::vector<int>& ranks)
{
    switch (Column(column)) {
    case Completed:
        return double(row.completedAt);
    case Learner: {
        // A new store's names come before its rows: until then a row may name a learner
        // the new store does not have.
        const auto learner = std::size_t(row.learner);
        // A learner without a rank gets the number of ranks as key: with 30 ranks that is 30.
        return double(learner < ranks.size() ? ranks[learner] : int(ranks.size()));
    }
    case Correct:
        return row.correct;
    case Wrong:
        return row.wrong;
    case ColumnCount:
        break;
    }
    return 0;
}

// The list is indexed by learner number, not by place in the summary. If only learners 0 and 3 are
// there it has four entries, and 1 and 2 stay null.
QStringList RunsModel::learnerNamesOf(const ClassSummary& summary)
{
    QStringList names;
    for (const LearnerSummary& learner : summary.learners) {
        if (learner.learner >= names.size())
            names.resize(learner.learner + 1);
        names[learner.learner] = learner.name;
    }
    return names;
}

// The completion time is turned into a number once, here, so that sorting by date does not convert
// it at each comparison.
RunsModel::Row RunsModel::rowOf(int storeIndex, const ResultsStore& store)
{
    const RunRecord& run = store.runs()[std::size_t(storeIndex)];
    return {.completedAt = wallClockMSecs(run.completedAt),
            .storeIndex = storeIndex,
            .learner = run.learner,
            .correct = run.correct,
            .wrong = run.wrong};
}

// changedLearners holds positions in summary.learners, while m_learnerNames goes by learner
// number, so each name is moved from the one numbering to the other.
void RunsModel::takeChangedLearnerNames(const ClassSummary& summary)
{
    bool renamed = false;
    for (const int row : summary.changedLearners) {
        const LearnerSummary& learner = summary.learners[row];
        if (learner.learner >= m_learnerNames.size())
            m_learnerNames.resize(learner.learner + 1);
        QString& shown = m_learnerNames[learner.learner];
        // A null entry means the learner had no name here yet, so a new learner is not a renaming.
        // The comparison has to come before the new name is stored.
        renamed = renamed || (!shown.isNull() && shown != learner.name);
        shown = learner.name;
    }
    // New ranks keep the order of the rows of every learner whose name stayed.
    if (std::exchange(m_ranksVersion, summary.names.version()) != summary.names.version())
        m_learnerRank = summary.names.ranks();
    // Rows already shown repaint only their Learner cells, and only after a real renaming.
    if (renamed && !m_rows.empty())
        Q_EMIT dataChanged(index(0, Learner), index(rowCount() - 1, Learner));
}

// A sortColumn outside the table leaves the rows in the order of summary.runs and sortedBy unset,
// so setRuns() does not claim an order the rows lack.
RunsModel::Prepared RunsModel::prepare(const ClassSummary& summary, const ResultsStore& store,
                                       int sortColumn, Qt::SortOrder order)
{
    Prepared prepared{.learnerNames = learnerNamesOf(summary),
                      .learnerRanks = summary.names.ranks()};
    prepared.rows.reserve(summary.runs.size());
    for (int storeIndex : summary.runs)
        prepared.rows.push_back(rowOf(storeIndex, store));
    if (sortColumn >= 0 && sortColumn < ColumnCount) {
        sortAsShown(
            prepared.rows, order, [](const Row&) { return 0; },
            [sortColumn, &ranks = prepared.learnerRanks](const Row& row) {
                return sortKeyOf(row, sortColumn, ranks);
            });
        prepared.sortedBy = std::pair(sortColumn, order);
    }
    return prepared;
}

// `prepared` has to be made from this same summary: the ranks are taken from the one and their
// version from the other, and takeChangedLearnerNames() later trusts that version to decide
// whether the ranks are still current.
void RunsModel::setRuns(const ClassSummary& summary, Prepared prepared)
{
    // Every row is drawn anew: the names need no word of their own.
    QStringList oldNames = std::exchange(m_learnerNames, std::move(prepared.learnerNames));
    // Freeing a very long list of strings takes time, so it is handed to a worker instead of
    // holding up the window.
    if (std::size_t(oldNames.size()) > RowsFreedOnAWorker)
        freeOnAWorker(std::move(oldNames));
    m_learnerRank = std::move(prepared.learnerRanks);
    m_ranksVersion = summary.names.version();
    replaceRows(
        m_rows, std::move(prepared.rows), [](const Row& row) { return row.storeIndex; },
        prepared.sortedBy);
}

void RunsModel::setRuns(const ClassSummary& summary, const ResultsStore& store)
{
    setRuns(summary, prepare(summary, store));
}

// The model must already hold the runs before firstNewRun. With 100 runs and firstNewRun 97, the
// entries 97, 98 and 99 are added.
void RunsModel::appendRuns(const ClassSummary& summary, const ResultsStore& store)
{
    takeChangedLearnerNames(summary);
    addRows(std::span(summary.runs).subspan(summary.firstNewRun), store);
}

void RunsModel::addRows(std::span<const int> storeIndices, const ResultsStore& store)
{
    // An empty range has to stop here, since beginInsertRows() would get a last row before its
    // first.
    if (storeIndices.empty())
        return;
    const std::size_t needed = m_rows.size() + storeIndices.size();
    // A quarter more than needed is reserved, so a run added now and then does not copy all the
    // rows each time: going from 1000 to 1001 rows makes room for 1251.
    if (needed > m_rows.capacity())
        m_rows.reserve(needed + needed / 4);
    // The last row is included in the range: three runs added to 100 rows are rows 100 to 102.
    beginInsertRows({}, rowCount(), rowCount() + int(storeIndices.size()) - 1);
    for (int storeIndex : storeIndices)
        m_rows.push_back(rowOf(storeIndex, store));
    endInsertRows();
}

QVariant RunsModel::data(const QModelIndex& index, int role) const
{
    // The table and row lookups below do not check their positions, so only a valid index of this
    // model may pass.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Column column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Columns[column].text(*this, index.row());
    case SortRole:
        return Columns[column].sortKey(*this, index.row());
    case Qt::TextAlignmentRole:
        return alignment(Columns[column].kind);
    }
    return {};
}

} // namespace summary
