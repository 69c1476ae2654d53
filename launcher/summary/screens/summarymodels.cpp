// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/screens/summarymodels.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <numeric>

namespace launcher {

namespace {

// Rows of learners who need help: a warm background with dark text, plus an icon and
// words, so neither colour nor sight is needed to find them.
const QColor NeedsHelpBackground(255, 214, 170);
// Set together with the background, since a dark theme's light text would be hard to read on it.
const QColor NeedsHelpText(0, 0, 0);

// Only a name that is empty or all blanks is replaced; any other is returned with its own blanks.
QString learnerName(const QString& latestName)
{
    static const QString NoName = QStringLiteral("(no name)");
    return latestName.trimmed().isEmpty() ? NoName : latestName;
}

} // namespace

// The base of the three tables holds the columns, the sort choice and m_order, which gives for
// each view row the index of its item in the subclass's data. Sorting rearranges m_order alone. So
// data() must map a row through m_order, while lessThan() is given data indices, not rows.
SummaryTableModel::SummaryTableModel(QList<SummaryColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{}

// A flat table has no children, so a valid parent has no rows. The count comes from m_order, which
// must therefore be kept in step with the data.
int SummaryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int SummaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range are left to Qt's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const SummaryColumn& column = m_columns[section];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return column.header;
    // The words come as a pair, ascending first and descending second.
    if (role == SortOrderWordsRole) {
        switch (column.kind) {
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

// The choice is stored inside the change, after the old order has been saved, and is used again
// whenever new data is sorted.
void SummaryTableModel::sort(int column, Qt::SortOrder order)
{
    relayout([this, column, order] {
        m_sortColumn = column;
        m_sortOrder = order;
    });
}

// Runs `change`, sorts again and moves persistent indexes, such as a selection, along with their
// items. `change` may replace the data but must keep the number of items, and item i must still
// mean the same thing, because the old and new rows are matched by data index.
void SummaryTableModel::relayout(const std::function<void()>& change)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read only after the signal above, since selection models make their persistent indexes in
    // answer to it.
    const QModelIndexList before = persistentIndexList();
    const std::vector<int> oldOrder = m_order;
    change();
    applySort();
    // The inverse of m_order: from data index to new row. If the order goes from {2, 0, 1} to {0,
    // 1, 2}, an index on row 0 stood for item 2 and moves to row 2.
    std::vector<int> newRowOf(m_order.size());
    for (std::size_t row = 0; row < m_order.size(); ++row)
        newRowOf[std::size_t(m_order[row])] = int(row);
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after.append(
            this->index(newRowOf[std::size_t(oldOrder[std::size_t(index.row())])], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SummaryTableModel::applySort()
{
    // A negative column means no sorting: m_order stays as it is.
    if (m_sortColumn < 0)
        return;
    const int column = m_sortColumn;
    // Descending swaps the arguments instead of reversing the result, so ties keep their present
    // order both ways. Sorting by name and then by runs thus leaves learners with equal runs in
    // name order.
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](int a, int b) { return lessThan(a, b, column); });
    else
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](int a, int b) { return lessThan(b, a, column); });
}

// --- Learners ----------------------------------------------------------------------------

LearnersModel::LearnersModel(QObject* parent)
    : SummaryTableModel({{QStringLiteral("Learner"), ColumnKind::Text},
                         {QStringLiteral("Runs")},
                         {QStringLiteral("Latest")},
                         {QStringLiteral("Best")},
                         {QStringLiteral("Average")},
                         {QStringLiteral("First run"), ColumnKind::Date},
                         {QStringLiteral("Last run"), ColumnKind::Date}},
                        parent)
{}

void LearnersModel::setLearners(const QList<LearnerSummary>& learners)
{
    // The same learners with new figures: rows move to their places, the selection with them.
    if (learners.size() == m_learners.size() && !learners.isEmpty()) {
        // With the count unchanged, m_order is still a valid arrangement of the new list.
        relayout([this, &learners] { m_learners = learners; });
        return;
    }
    // A different count, or an empty list, needs a reset, which makes views drop their selection.
    // The order starts again from the list's own and is then sorted.
    beginResetModel();
    m_learners = learners;
    m_order.resize(std::size_t(m_learners.size()));
    std::iota(m_order.begin(), m_order.end(), 0);
    applySort();
    endResetModel();
}

void LearnersModel::setThreshold(int percent)
{
    m_threshold = percent;
    // An empty table has no last row to name in the signal. Otherwise every cell is reported,
    // because the colours and tool tip of a whole row depend on the threshold; the order does not,
    // so no sorting is needed.
    if (!m_order.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The names come in the order the table shows them, so they change places when it is sorted
// differently.
QStringList LearnersModel::needingHelp() const
{
    QStringList names;
    for (int row : m_order) {
        if (needsHelp(m_learners[row], m_threshold))
            names.append(m_learners[row].name);
    }
    return names;
}

QVariant LearnersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LearnerSummary& learner = m_learners[m_order[std::size_t(index.row())]];
    const bool helpNeeded = needsHelp(learner, m_threshold);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return learner.name;
        case 1:
            return QString::number(learner.runs);
        case 2:
            return QString::number(learner.latest);
        case 3:
            return QString::number(learner.best);
        case 4:
            return oneDecimal(learner.average);
        case 5:
            return summaryDateText(learner.firstRun);
        case 6:
            return summaryDateText(learner.lastRun);
        }
        return {};
    // Plain values rather than texts, so numbers and dates compare properly: as texts, "10" would
    // come before "9".
    case SortRole:
        switch (index.column()) {
        case 0:
            return learner.name;
        case 1:
            return learner.runs;
        case 2:
            return learner.latest;
        case 3:
            return learner.best;
        case 4:
            return learner.average;
        case 5:
            return learner.firstRun;
        case 6:
            return learner.lastRun;
        }
        return {};
    case Qt::AccessibleTextRole:
        // Says in words what the icon and colour show, once per row, in the name's cell.
        if (index.column() == 0 && helpNeeded)
            return learner.name + QStringLiteral(", needs help");
        return data(index, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (helpNeeded)
            return QStringLiteral("Needs help: the latest run is below %1 %").arg(m_threshold);
        return {};
    case Qt::DecorationRole:
        if (index.column() == 0 && helpNeeded)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::BackgroundRole:
        // An empty variant leaves the view's own colour in place.
        return helpNeeded ? QVariant(NeedsHelpBackground) : QVariant();
    case Qt::ForegroundRole:
        return helpNeeded ? QVariant(NeedsHelpText) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

// `a` and `b` are positions in m_learners. Each case must be a strict ordering, as
// std::stable_sort requires, so equal values give false both ways.
bool LearnersModel::lessThan(int a, int b, int column) const
{
    const LearnerSummary& x = m_learners[a];
    const LearnerSummary& y = m_learners[b];
    switch (column) {
    case 0: // blanks around a name do not move it
        return compareLearnerNames(x.name, y.name) < 0;
    case 1:
        return x.runs < y.runs;
    case 2:
        return x.latest < y.latest;
    case 3:
        return x.best < y.best;
    case 4:
        return x.average < y.average;
    case 5:
        return x.firstRun < y.firstRun;
    default:
        return x.lastRun < y.lastRun;
    }
}

// --- Questions ---------------------------------------------------------------------------

QuestionsModel::QuestionsModel(QObject* parent)
    : SummaryTableModel({{QStringLiteral("Question")},
                         {QStringLiteral("Drill")},
                         {QStringLiteral("Sentence"), ColumnKind::Text},
                         {QStringLiteral("Wrong")},
                         {QStringLiteral("Wrong %")},
                         {QStringLiteral("Common wrong answers"), ColumnKind::Text}},
                        parent)
{}

void QuestionsModel::setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions)
{
    // Only the first call fills m_order. The number of questions is fixed, so every later call can
    // go through relayout() and keep the selection.
    if (m_order.empty()) {
        beginResetModel();
        m_questions = questions;
        m_order.resize(m_questions.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        applySort();
        endResetModel();
        return;
    }
    relayout([this, &questions] { m_questions = questions; });
}

QVariant QuestionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QuestionSummary& question = m_questions[std::size_t(m_order[std::size_t(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return QStringLiteral("Q%1").arg(question.slot);
        case 1:
            return QString::number(question.drill);
        case 2:
            return question.sentence;
        case 3:
            return QString::number(question.wrong);
        case 4:
            return oneDecimal(question.wrongPercent);
        case 5:
            return commonWrongText(question.commonWrong);
        }
        return {};
    case SortRole:
        switch (index.column()) {
        case 0:
            return question.slot;
        case 1:
            return question.drill;
        case 2:
            return question.sentence;
        case 3:
            return question.wrong;
        case 4:
            return question.wrongPercent;
        case 5:
            return commonWrongText(question.commonWrong);
        }
        return {};
    case Qt::ToolTipRole:
        // The two long text columns repeat their text as a tool tip, so it can be read when the
        // column is too narrow.
        return index.column() == 2 || index.column() == 5 ? data(index, Qt::DisplayRole)
                                                          : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 2 || index.column() == 5
                   ? QVariant()
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

bool QuestionsModel::lessThan(int a, int b, int column) const
{
    const QuestionSummary& x = m_questions[std::size_t(a)];
    const QuestionSummary& y = m_questions[std::size_t(b)];
    switch (column) {
    case 0:
        return x.slot < y.slot;
    case 1:
        return x.drill < y.drill;
    case 2:
        return QString::compare(x.sentence, y.sentence, Qt::CaseInsensitive) < 0;
    case 3:
        return x.wrong < y.wrong;
    case 4:
        return x.wrongPercent < y.wrongPercent;
    // Compares the same joined text that the cell shows, built anew for each comparison; that is
    // bearable with so few rows.
    default:
        return commonWrongText(x.commonWrong) < commonWrongText(y.commonWrong);
    }
}

// --- Runs --------------------------------------------------------------------------------

RunsModel::RunsModel(QObject* parent)
    : SummaryTableModel({{QStringLiteral("Completed"), ColumnKind::Date},
                         {QStringLiteral("Learner"), ColumnKind::Text},
                         {QStringLiteral("Correct")},
                         {QStringLiteral("Wrong")}},
                        parent)
{}

// Position i is the store's learner i, so a run's learner index can be used here directly.
QStringList RunsTable::learnerNamesOf(const ResultsStore& store)
{
    QStringList names;
    names.reserve(store.learners().size());
    for (const Learner& learner : store.learners())
        names.append(learnerName(learner.latestName));
    return names;
}

// Builds and sorts a whole table without touching a model, so setTable() has little left to do.
// The sort choice is recorded with it, to let setTable() see whether it still holds.
RunsTable RunsTable::prepare(const ClassSummary& summary, const ResultsStore& store, int sortColumn,
                             Qt::SortOrder sortOrder)
{
    RunsTable table;
    // Must come before the sort below, which compares learners by the ranks made here.
    table.setLearnerNames(learnerNamesOf(store));
    table.rows.reserve(summary.runs.size());
    for (int storeIndex : summary.runs)
        table.addRow(storeIndex, store);
    table.order.resize(table.rows.size());
    std::iota(table.order.begin(), table.order.end(), 0);
    table.sortColumn = sortColumn;
    table.sortOrder = sortOrder;
    // Without a sort column the rows stay in the order of summary.runs.
    if (sortColumn >= 0) {
        const auto less = [&table, sortColumn](int a, int b) {
            return table.lessThan(a, b, sortColumn);
        };
        if (sortOrder == Qt::AscendingOrder)
            std::stable_sort(table.order.begin(), table.order.end(), less);
        else
            std::stable_sort(table.order.begin(), table.order.end(),
                             [&less](int a, int b) { return less(b, a); });
    }
    return table;
}

// Adds to both lists, which must stay parallel, but not to any order: the caller has to place the
// new row.
void RunsTable::addRow(int storeIndex, const ResultsStore& store)
{
    const RunRecord& run = store.runs()[std::size_t(storeIndex)];
    storeIndices.push_back(storeIndex);
    rows.push_back({run.completedAt, run.learner, run.correct, run.wrong});
}

void RunsTable::setLearnerNames(const QStringList& names)
{
    learnerNames = names;
    // Sorts the names once, so that comparing two runs by learner is only a comparison of two
    // numbers. Names {"Cleo", "Ann", "Bo"} give byName {1, 2, 0} and learnerRank {2, 0, 1}. Names
    // that compare equal still get different ranks, in index order, so the runs of two such
    // learners do not mix.
    std::vector<int> byName(std::size_t(names.size()));
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(), [&names](int a, int b) {
        return compareLearnerNames(names[a], names[b]) < 0;
    });
    learnerRank.assign(byName.size(), 0);
    for (std::size_t rank = 0; rank < byName.size(); ++rank)
        learnerRank[std::size_t(byName[rank])] = int(rank);
}

// True when the summary and names begin with just what the table holds, so that only additions are
// needed. Runs {0, 1, 4} are continued by {0, 1, 4, 5} but not by {0, 4, 5}. A changed spelling
// also gives false, while an empty table is continued by anything.
bool RunsTable::continuedBy(const ClassSummary& summary, const QStringList& names) const
{
    // The size is checked first, because std::equal reads as many elements from the second range
    // as the first one has.
    return summary.runs.size() >= storeIndices.size() &&
           std::equal(storeIndices.begin(), storeIndices.end(), summary.runs.begin()) &&
           learnerNames.size() <= names.size() &&
           std::equal(learnerNames.begin(), learnerNames.end(), names.begin());
}

bool RunsTable::lessThan(int a, int b, int column) const
{
    const Row& x = rows[std::size_t(a)];
    const Row& y = rows[std::size_t(b)];
    switch (column) {
    case 0:
        return x.completedAt < y.completedAt;
    case 1:
        return learnerRank[std::size_t(x.learner)] < learnerRank[std::size_t(y.learner)];
    case 2:
        return x.correct < y.correct;
    default:
        return x.wrong < y.wrong;
    }
}

void RunsModel::setTable(RunsTable table)
{
    beginResetModel();
    m_table = std::move(table);
    // From here on m_order is the live order; the one inside m_table is not used again.
    m_order = std::move(m_table.order);
    // The prepared order is kept if it was made for the present sort choice; otherwise it is
    // sorted again here.
    if (m_table.sortColumn != m_sortColumn || m_table.sortOrder != m_sortOrder)
        applySort();
    endResetModel();
}

// Adds only the new runs when the table is continued, so selection and scroll position survive;
// anything else, such as a changed filter, builds the table anew.
void RunsModel::setRuns(const ClassSummary& summary, const ResultsStore& store)
{
    const QStringList names = RunsTable::learnerNamesOf(store);
    if (!m_table.continuedBy(summary, names)) {
        setTable(RunsTable::prepare(summary, store, m_sortColumn, m_sortOrder));
        return;
    }
    // New learners may shift the ranks, but the earlier ones keep their order among themselves. So
    // m_order is still sorted, as the searches below need.
    if (names.size() != m_table.learnerNames.size())
        m_table.setLearnerNames(names);
    for (std::size_t i = m_table.storeIndices.size(); i < summary.runs.size(); ++i) {
        // The row must be in m_table before the search, since lessThan() reads it. Views do not
        // see it yet, because rowCount() counts m_order.
        m_table.addRow(summary.runs[i], store);
        const int added = int(m_table.rows.size() - 1);
        auto at = m_order.end();
        if (m_sortColumn >= 0) {
            const int column = m_sortColumn;
            // upper_bound places the run after its equals, where a stable sort would put it too: a
            // run with 5 wrong among 2, 5, 5, 9 goes to row 3. Descending order swaps the
            // arguments, as in applySort().
            at = m_sortOrder == Qt::AscendingOrder
                     ? std::upper_bound(m_order.begin(), m_order.end(), added,
                                        [&](int a, int b) { return lessThan(a, b, column); })
                     : std::upper_bound(m_order.begin(), m_order.end(), added,
                                        [&](int a, int b) { return lessThan(b, a, column); });
        }
        const int row = int(at - m_order.begin());
        // Qt must be told of the row before m_order grows, and the position is worked out first
        // because the insertion invalidates `at`.
        beginInsertRows({}, row, row);
        m_order.insert(at, added);
        endInsertRows();
    }
}

QVariant RunsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RunsTable::Row& run = m_table.rows[std::size_t(m_order[std::size_t(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return summaryDateText(run.completedAt);
        case 1:
            // value() gives an empty text for an index outside the list instead of failing.
            return m_table.learnerNames.value(run.learner);
        case 2:
            return QString::number(run.correct);
        case 3:
            return QString::number(run.wrong);
        }
        return {};
    case SortRole:
        switch (index.column()) {
        case 0:
            return run.completedAt;
        case 1:
            return m_table.learnerNames.value(run.learner);
        case 2:
            return int(run.correct);
        case 3:
            return int(run.wrong);
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

bool RunsModel::lessThan(int a, int b, int column) const
{
    // The same comparison as in RunsTable::prepare(), so an order prepared there is also right for
    // the model.
    return m_table.lessThan(a, b, column);
}

} // namespace launcher
