// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summarymodels.h"

#include "summary/core/classstanding.h"
#include "summary/core/discrimination.h"
#include "summary/core/summarydetail.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <numeric>

namespace launcher {

namespace {

// Rows of learners who need help: a warm background with dark text, plus an icon and
// words, so neither colour nor sight is needed to find them.
const QColor NeedsHelpBackground(255, 214, 170);
// Set together with the background, so the text stays readable on it whatever text colour the
// palette has.
const QColor NeedsHelpText(0, 0, 0);

// More ranges of removed (or changed) rows than this are gathered and removed (or announced)
// at once: each signal costs the views a pass over their rows.
constexpr std::size_t MaxRowRanges = 32;

// The place of slot `slot`'s right answer among all 54 in the collator's order.
int rightAnswerRank(int slot)
{
    // Worked out once, at the first call, and kept. `slots` lists the slots in the order of their
    // answers and `rankOf` turns that round: if slot 7's answer comes first, slots[0] is 7,
    // rankOf[6] is 0 and rightAnswerRank(7) returns 0.
    static const std::array<int, drill::SlotCount> ranks = [] {
        std::array<int, drill::SlotCount> slots{};
        for (int i = 0; i < drill::SlotCount; ++i)
            slots[std::size_t(i)] = i + 1;
        // Equal answers stay in slot order, so their ranks differ but come out the same way each
        // time.
        std::stable_sort(slots.begin(), slots.end(), [](int a, int b) {
            return compareLearnerNames(rightAnswer(a), rightAnswer(b)) < 0;
        });
        std::array<int, drill::SlotCount> rankOf{};
        for (int rank = 0; rank < drill::SlotCount; ++rank)
            rankOf[std::size_t(slots[std::size_t(rank)] - 1)] = rank;
        return rankOf;
    }();
    // Slots count from 1 and the array from 0, so `slot` must lie between 1 and SlotCount.
    return ranks[std::size_t(slot - 1)];
}

// A learner on the class list who never ran has no first or last run.
QString learnerRunText(const QDateTime& at)
{
    return at.isValid() ? summaryDateText(at) : QStringLiteral("never");
}

// A learner on the class list who never ran has no scores.
const QString NoScore = QStringLiteral("\u2013");

// Only the text becomes a dash; the sort keys of the columns below still read the number.
QString scoreText(const LearnerSummary& learner, int score)
{
    return learner.kind() == LearnerKind::NeverRan ? NoScore : QString::number(score);
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// --- Every table -------------------------------------------------------------------------

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header, or a section without a column of its own, leaves this empty, and the
    // base class answers instead.
    const auto column = orientation == Qt::Horizontal ? columnHeader(section) : std::nullopt;
    if (!column)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromUtf8(column->first);
    // Two phrases, the first for ascending and the second for descending order.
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

// Numbers and dates stand at the right so that their digits line up; for text the empty value
// leaves the choice to the view.
QVariant SummaryTableModel::alignment(ColumnKind kind)
{
    return kind == ColumnKind::Text ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
}

// Brings `rows` to the contents of `fresh` by row signals rather than a reset, so persistent
// indexes and selections live on. `keyOf` tells which row is which, and its keys must differ
// within `fresh`. `update` takes a fresh row over into the kept one and returns whether the views
// must hear of it. Rows that stay keep their old order and new ones go to the end, so the result
// can be ordered differently from `fresh`.
template <typename Row, typename KeyOf, typename Update>
void SummaryTableModel::replaceRows(std::vector<Row>& rows, std::vector<Row>&& fresh, KeyOf keyOf,
                                    Update update)
{
    // Most often the rows go on in the same order (the same runs, the same learners, some
    // more): compared side by side, without a look-up.
    std::size_t same = 0;
    while (same < rows.size() && same < fresh.size() && keyOf(rows[same]) == keyOf(fresh[same]))
        ++same;
    std::vector<int> changed;
    // All old rows match the start of `fresh`. Old keys 1, 2, 3 and fresh keys 1, 2, 3, 4 give
    // same = 3: three rows are updated in place and one is added. An empty table comes this way
    // too, with same = 0.
    if (same == rows.size()) {
        for (std::size_t row = 0; row < same; ++row) {
            if (update(rows[row], fresh[row]))
                changed.push_back(int(row));
        }
        // Announced before the insertion, while the row count is still the one the views know.
        rowsChanged(changed, 0, columnCount() - 1);
        if (fresh.size() > rows.size()) {
            beginInsertRows({}, int(rows.size()), int(fresh.size()) - 1);
            if (rows.empty()) // taken whole: a large table is never held twice
                rows = std::move(fresh);
            else
                rows.insert(rows.end(), std::make_move_iterator(fresh.begin() + qsizetype(same)),
                            std::make_move_iterator(fresh.end()));
            endInsertRows();
        }
        return;
    }

    using Key = std::decay_t<decltype(keyOf(fresh.front()))>;
    // Here some old row has gone or moved. The key type above is found without evaluating front(),
    // so `fresh` may be empty: all old rows are then removed as one range.
    QHash<Key, int> freshRow;
    freshRow.reserve(qsizetype(fresh.size()));
    for (std::size_t row = 0; row < fresh.size(); ++row)
        freshRow.insert(keyOf(fresh[row]), int(row));
    std::vector<std::pair<int, int>> removed; // first and last row of each range
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (freshRow.contains(keyOf(rows[row])))
            continue;
        // A neighbour joins the last range: rows 1, 2 and 5 give the ranges 1-2 and 5-5.
        if (!removed.empty() && removed.back().second == int(row) - 1)
            removed.back().second = int(row);
        else
            removed.emplace_back(int(row), int(row));
    }
    if (removed.size() > MaxRowRanges) {
        // The rows that go are first moved behind the others (a change of order, which the
        // views follow row by row), then removed at once.
        std::vector<char> going(rows.size(), 0);
        for (const auto& [first, last] : removed)
            std::fill(going.begin() + first, going.begin() + last + 1, char(1));
        // The new place of each old row: those staying count up from 0, those going from
        // `staying`, both in their old order. Shown small, with A, B, C, D of which B and D go:
        // staying is 2 and newRow is 0, 2, 1, 3. That gives A, C, B, D and leaves the one range
        // 2-3 to remove.
        std::vector<int> newRow(rows.size());
        int staying = 0;
        for (std::size_t row = 0; row < rows.size(); ++row)
            staying += going[row] ? 0 : 1;
        int nextStaying = 0;
        int nextGoing = staying;
        for (std::size_t row = 0; row < rows.size(); ++row)
            newRow[row] = going[row] ? nextGoing++ : nextStaying++;
        // Sent before the persistent indexes are read: a listener such as a sort proxy may create
        // its own on this signal, and those have to be moved along too.
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Row> reordered(rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row)
            reordered[std::size_t(newRow[row])] = std::move(rows[row]);
        rows = std::move(reordered);
        // These indexes still carry the old row numbers, although the rows have moved, and newRow
        // is looked up by the old number.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(newRow[std::size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        removed = {{staying, int(rows.size()) - 1}};
    }
    // From the last range to the first: erasing shifts only the rows behind, so the earlier ranges
    // stay right.
    for (auto range = removed.rbegin(); range != removed.rend(); ++range) {
        beginRemoveRows({}, range->first, range->second);
        rows.erase(rows.begin() + range->first, rows.begin() + range->second + 1);
        endRemoveRows();
    }
    // Marks the fresh rows that have an old row; those left unmarked are new.
    std::vector<char> kept(fresh.size(), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The key is found for certain, as the rows whose key is not in freshRow were removed
        // above.
        const int from = freshRow.value(keyOf(rows[row]));
        kept[std::size_t(from)] = 1;
        if (update(rows[row], fresh[std::size_t(from)]))
            changed.push_back(int(row));
    }
    rowsChanged(changed, 0, columnCount() - 1);
    const std::size_t added = std::size_t(std::count(kept.begin(), kept.end(), 0));
    // An insertion of no rows must not be announced, as its range would end before it starts.
    if (added == 0)
        return;
    beginInsertRows({}, int(rows.size()), int(rows.size() + added) - 1);
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        // Only unmarked rows are moved out of `fresh`; update() may already have moved the
        // contents of the marked ones away.
        if (!kept[row])
            rows.push_back(std::move(fresh[row]));
    }
    endInsertRows();
}

// Announces the given rows, neighbours together. `rows` must be in ascending order: a row is
// compared with the last range alone, and the one wide range runs from the first range to the
// last. Rows 2, 3, 4 and 9 give two signals, 2-4 and 9-9; an empty list gives none.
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
    // The wide range takes in unchanged rows as well: the 40 rows 0, 2, 4 and so on to 78 are told
    // as 0 to 78.
    for (const auto& [first, last] : ranges)
        Q_EMIT dataChanged(index(first, firstColumn), index(last, lastColumn), roles);
}

// The rows are compared by SortRole from the start. m_bySortRole notes later changes of the role,
// so lessThan() need not ask for it at each comparison.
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
    // Groups are settled before the column is looked at. With groups 0 and 2 in descending order,
    // lessThan(group 2, group 0) is true; the proxy asks with the sides swapped and so still puts
    // group 0 first.
    if (m_table->groupsRows()) {
        const int leftGroup = m_table->rowGroup(left.row());
        const int rightGroup = m_table->rowGroup(right.row());
        // The proxy turns the comparison round for a descending order: so is this.
        if (leftGroup != rightGroup)
            return sortOrder() == Qt::AscendingOrder ? leftGroup < rightGroup
                                                     : leftGroup > rightGroup;
    }
    // Under another sort role the table's keys do not apply, and the base class compares what
    // data() gives for that role.
    if (!m_bySortRole)
        return QSortFilterProxyModel::lessThan(left, right);
    // Both indexes are of the source model, so their rows are the table's own and need no mapping.
    return m_table->sortKey(left.row(), left.column()) <
           m_table->sortKey(right.row(), right.column());
}

// --- Learners ----------------------------------------------------------------------------

const SummaryColumn<LearnersModel> LearnersModel::Columns[ColumnCount] = {
    {"Learner", ColumnKind::Text, [](const LearnersModel& m, int r) { return m.learner(r).name; },
     [](const LearnersModel& m, int r) { return m.m_rows[std::size_t(r)].nameRank; }},
    {"Runs", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return number(m.learner(r).runs); },
     [](const LearnersModel& m, int r) { return double(m.learner(r).runs); }},
    {"Latest", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return scoreText(m.learner(r), m.learner(r).latest); },
     [](const LearnersModel& m, int r) { return double(m.learner(r).latest); }},
    {"Best", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return scoreText(m.learner(r), m.learner(r).best); },
     [](const LearnersModel& m, int r) { return double(m.learner(r).best); }},
    {"Average", ColumnKind::Number,
     [](const LearnersModel& m, int r) {
         const LearnerSummary& learner = m.learner(r);
         return learner.kind() == LearnerKind::NeverRan ? NoScore : oneDecimal(learner.average);
     },
     [](const LearnersModel& m, int r) { return m.learner(r).average; }},
    {"First run", ColumnKind::Date,
     [](const LearnersModel& m, int r) { return learnerRunText(m.learner(r).firstRun); },
     [](const LearnersModel& m, int r) {
         // A double holds whole milliseconds exactly for any date in ordinary use, so times close
         // together still sort apart.
         return double(m.learner(r).firstRun.toMSecsSinceEpoch());
     }},
    {"Last run", ColumnKind::Date,
     [](const LearnersModel& m, int r) { return learnerRunText(m.learner(r).lastRun); },
     [](const LearnersModel& m, int r) {
         return double(m.learner(r).lastRun.toMSecsSinceEpoch());
     }},
};

// Takes new ranks only when `names` has another version than last time; exchange() notes the new
// version in the same step. No signal is sent, as the new ranks leave the rows in the same order
// among themselves.
void LearnersModel::rerank(const NameOrder& names)
{
    if (std::exchange(m_ranksVersion, names.version()) == names.version())
        return;
    for (Row& row : m_rows)
        row.nameRank = names.rankOf(row.learner.learner, row.learner.name);
}

// Matches learners by key and not by their index in the store, so one who was only on the class
// list keeps their row when a first run gives them an index.
void LearnersModel::setLearners(const QList<LearnerSummary>& learners, const NameOrder& names)
{
    std::vector<Row> fresh;
    fresh.reserve(std::size_t(learners.size()));
    for (const LearnerSummary& learner : learners)
        fresh.push_back({learner, names.rankOf(learner.learner, learner.name)});
    // The ranks above are of this version already, so the next rerank() with it has nothing to do.
    m_ranksVersion = names.version();
    replaceRows(
        m_rows, std::move(fresh), [](const Row& row) -> const QString& { return row.learner.key; },
        [](Row& kept, Row& now) {
            const LearnerSummary& a = kept.learner;
            const LearnerSummary& b = now.learner;
            // A new rank alone keeps the row's place among the others.
            kept.nameRank = now.nameRank;
            // The key is not compared, as the rows were matched by it. The index is, since
            // rerank() looks the rank up by it and an old one would find the wrong rank.
            if (a.learner == b.learner && a.name == b.name && a.runs == b.runs &&
                a.latest == b.latest && a.best == b.best && a.average == b.average &&
                a.firstRun == b.firstRun && a.lastRun == b.lastRun)
                return false;
            kept = std::move(now);
            return true;
        });
    findRows(); // rows may have moved
}

// Builds both look-ups anew: learners of the store by index, those with a negative index by key.
// Rows with the learners 2, -1 and 0 give m_rowOfLearner = {2, -1, 0}, where -1 means no row, and
// the middle one goes into m_rowOfListedKey as row 1.
void LearnersModel::findRows()
{
    m_rowOfLearner.clear();
    m_rowOfListedKey.clear();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const int learner = m_rows[row].learner.learner;
        if (learner < 0) {
            m_rowOfListedKey.insert(m_rows[row].learner.key, int(row));
            continue;
        }
        // Indexes may come in any order and with gaps, so the list grows as needed and gaps hold
        // -1.
        if (std::size_t(learner) >= m_rowOfLearner.size())
            m_rowOfLearner.resize(std::size_t(learner) + 1, -1);
        m_rowOfLearner[std::size_t(learner)] = int(row);
    }
}

// Changes just the learners given, without matching up the whole table as setLearners() does. Each
// must have an index in the store, which serves as a place in m_rowOfLearner, and a new learner
// must be given only once, or they get two rows. The look-ups are kept up along the way, so
// findRows() is not needed.
void LearnersModel::updateLearners(const QList<LearnerSummary>& changed, const NameOrder& names)
{
    // Done first, so the rows not in `changed` also have their new ranks before a signal lets a
    // view sort again.
    rerank(names);
    std::vector<int> changedRows;
    QList<LearnerSummary> added;
    for (const LearnerSummary& learner : changed) {
        int row = std::size_t(learner.learner) < m_rowOfLearner.size()
                      ? m_rowOfLearner[std::size_t(learner.learner)]
                      : -1;
        // A learner only on the class list until now has a row of their own already.
        if (const auto listed = m_rowOfListedKey.constFind(learner.key);
            row < 0 && listed != m_rowOfListedKey.constEnd()) {
            // The row now belongs to a learner of the store: it leaves the look-up by key and is
            // entered in the other one below.
            row = *listed;
            m_rowOfListedKey.erase(listed);
        }
        if (row < 0) {
            // Held back so that all new rows go in with one insertion, after the changes are
            // announced.
            added.append(learner);
            continue;
        }
        if (std::size_t(learner.learner) >= m_rowOfLearner.size())
            m_rowOfLearner.resize(std::size_t(learner.learner) + 1, -1);
        m_rowOfLearner[std::size_t(learner.learner)] = row;
        m_rows[std::size_t(row)] = {learner, names.rankOf(learner.learner, learner.name)};
        changedRows.push_back(row);
    }
    // The learners come in no set order of rows, while rowsChanged() needs ascending ones.
    std::sort(changedRows.begin(), changedRows.end());
    rowsChanged(changedRows, 0, ColumnCount - 1);
    if (added.isEmpty())
        return;
    // With 10 rows and 3 learners to add, rows 10 to 12 are announced.
    beginInsertRows({}, rowCount(), rowCount() + int(added.size()) - 1);
    for (const LearnerSummary& learner : added) {
        if (std::size_t(learner.learner) >= m_rowOfLearner.size())
            m_rowOfLearner.resize(std::size_t(learner.learner) + 1, -1);
        // Noted before push_back(), while the size is still the number of the new row.
        m_rowOfLearner[std::size_t(learner.learner)] = int(m_rows.size());
        m_rows.push_back({learner, names.rankOf(learner.learner, learner.name)});
    }
    endInsertRows();
}

void LearnersModel::setThreshold(int percent)
{
    if (percent == m_threshold)
        return;
    m_threshold = percent;
    // Only the marks of who needs help change, not what the rows sort by.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                           {NeedsHelpRole, Qt::AccessibleTextRole, Qt::ToolTipRole,
                            Qt::DecorationRole, Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant LearnersModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const Column column = Column(index.column());
    const LearnerSummary& learner = m_rows[std::size_t(row)].learner;
    // Worked out at each call, so setThreshold() has no stored marks to renew and only sends a
    // signal.
    const bool helpNeeded = needsHelp(learner, m_threshold);
    switch (role) {
    case Qt::DisplayRole:
        return Columns[column].text(*this, row);
    case SortRole:
        return Columns[column].sortKey(*this, row);
    case NeedsHelpRole:
        return helpNeeded;
    case RowGroupRole:
        return int(learner.kind());
    case Qt::FontRole:
        if (learner.kind() == LearnerKind::RunsWithoutName) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::AccessibleTextRole:
        // Only the name carries these words, so a screen reader going along a row meets them once.
        if (column == Name) {
            QString text = learner.name;
            if (helpNeeded)
                text += QStringLiteral(", needs help");
            if (m_notOnList.contains(learner.key))
                text += QStringLiteral(", ") + QLatin1String(NotOnClassList);
            return text;
        }
        return Columns[column].text(*this, row);
    // Several reasons can hold at once, and each takes a line. The one about help is given in all
    // columns, the other two on the name alone.
    case Qt::ToolTipRole: {
        QStringList tips;
        if (helpNeeded)
            tips.append(
                QStringLiteral("Needs help: the latest run is below %1 %").arg(m_threshold));
        if (column == Name && m_notOnList.contains(learner.key))
            tips.append(QStringLiteral("This learner is ") + QLatin1String(NotOnClassList) + u'.');
        if (column == Name && learner.kind() == LearnerKind::RunsWithoutName)
            tips.append(QStringLiteral(
                "Runs without a name: no learner's, never counted among the learners."));
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(u'\n'));
    }
    case Qt::DecorationRole:
        if (column == Name && helpNeeded)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::BackgroundRole:
        return helpNeeded ? QVariant(NeedsHelpBackground) : QVariant();
    case Qt::ForegroundRole:
        return helpNeeded ? QVariant(NeedsHelpText) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(Columns[column].kind);
    }
    return {};
}

void LearnersModel::setNotOnList(QSet<QString> keys)
{
    if (keys == m_notOnList)
        return;
    // Only the name column speaks of the class list, and only in two roles, so the signal below is
    // kept to those.
    m_notOnList = std::move(keys);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, Name), index(rowCount() - 1, Name),
                           {Qt::AccessibleTextRole, Qt::ToolTipRole});
}

// Counted over this model's own rows, so what a proxy in front of it hides or sorts makes no
// difference.
int LearnersModel::needingHelpCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [this](const Row& row) {
        return needsHelp(row.learner, m_threshold);
    }));
}

// Reads `shown` from the top and stops at `limit` names, so they come in the order of its present
// sorting. It asks by role and not for LearnersModel's own rows, which lets `shown` be a proxy. A
// limit of 0 gives an empty list.
QStringList learnersNeedingHelp(const QAbstractItemModel& shown, int limit)
{
    QStringList names;
    for (int row = 0; row < shown.rowCount() && names.size() < limit; ++row) {
        const QModelIndex name = shown.index(row, LearnersModel::Name);
        if (name.data(NeedsHelpRole).toBool())
            names.append(name.data().toString());
    }
    return names;
}

// --- Questions ---------------------------------------------------------------------------

const SummaryColumn<QuestionsModel> QuestionsModel::Columns[ColumnCount] = {
    {"Question", ColumnKind::Number,
     [](const QuestionsModel& m, int r) {
         return QStringLiteral("Q%1").arg(m.row(r).question.slot);
     },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.slot); }},
    {"Drill", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return number(m.row(r).question.drill); },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.drill); }},
    {"Sentence", ColumnKind::Text,
     [](const QuestionsModel& m, int r) { return m.row(r).question.sentence; },
     [](const QuestionsModel& m, int r) { return double(m.row(r).sentenceRank); }},
    {"Right answer", ColumnKind::Text,
     [](const QuestionsModel& m, int r) { return rightAnswer(m.row(r).question.slot); },
     [](const QuestionsModel& m, int r) {
         return double(rightAnswerRank(m.row(r).question.slot));
     }},
    {"Wrong", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return number(m.row(r).question.wrong); },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.wrong); }},
    {"Wrong %", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return oneDecimal(m.row(r).question.wrongPercent); },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.wrongPercent); }},
    {"Discrimination", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return discriminationText(m.row(r).discrimination); },
     [](const QuestionsModel& m, int r) {
         // Questions without an index sort below every index.
         return m.row(r).discrimination.value_or(-2.0);
     }},
    {"Common wrong answers", ColumnKind::Text,
     [](const QuestionsModel& m, int r) { return m.row(r).commonWrong; },
     [](const QuestionsModel& m, int r) { return double(m.row(r).commonWrongRank); }},
};

// Works in two passes, because a rank depends on all the texts: the rows are made first and ranked
// after. The ranks are places among these questions alone, so each call makes them anew.
void QuestionsModel::setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions)
{
    std::vector<Row> fresh;
    fresh.reserve(questions.size());
    QStringList sentences;
    QStringList commonWrong;
    for (const QuestionSummary& question : questions) {
        const QString common = commonWrongText(question.commonWrong);
        // The empty index and the zeros only hold the places: the ranks follow below, and a kept
        // row passes its index on.
        fresh.push_back({question, common, std::nullopt, 0, 0});
        sentences.append(question.sentence);
        commonWrong.append(common);
    }
    const std::vector<int> sentenceRanks = nameRanks(sentences);
    const std::vector<int> commonWrongRanks = nameRanks(commonWrong);
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        fresh[row].sentenceRank = sentenceRanks[row];
        fresh[row].commonWrongRank = commonWrongRanks[row];
    }
    replaceRows(
        m_rows, std::move(fresh), [](const Row& row) { return row.question.slot; },
        [](Row& kept, Row& now) {
            const QuestionSummary& a = kept.question;
            const QuestionSummary& b = now.question;
            // Ranks count as changes here: one new text can shift the ranks of questions that
            // stayed the same, and the table sorts by them.
            if (a.sentence == b.sentence && a.wrong == b.wrong &&
                a.wrongPercent == b.wrongPercent && a.commonWrong == b.commonWrong &&
                kept.sentenceRank == now.sentenceRank &&
                kept.commonWrongRank == now.commonWrongRank)
                return false;
            // Fresh rows come without an index, which setDiscrimination() sets on its own. This
            // keeps the present one, and has to be done before the row is moved over the kept one.
            now.discrimination = kept.discrimination;
            kept = std::move(now);
            return true;
        });
}

void QuestionsModel::setDiscrimination(
    const std::array<std::optional<double>, drill::SlotCount>& indices)
{
    std::vector<int> changed;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // Looked up by slot and not by row: question 7 takes indices[6], wherever its row stands.
        const auto& index = indices[std::size_t(m_rows[row].question.slot - 1)];
        // Two empty values are equal, so a question that still has no index is not announced.
        if (m_rows[row].discrimination == index)
            continue;
        m_rows[row].discrimination = index;
        changed.push_back(int(row));
    }
    // The rows were walked from the top, which gives the ascending order rowsChanged() needs.
    rowsChanged(changed, Discrimination, Discrimination);
}

QVariant QuestionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const Column column = Column(index.column());
    // The local `row` hides the method of that name, hence this->row().
    const bool lowDiscrimination =
        column == Discrimination && isLowDiscrimination(this->row(row).discrimination);
    switch (role) {
    case Qt::DisplayRole:
        return Columns[column].text(*this, row);
    case Qt::AccessibleTextRole:
        if (lowDiscrimination)
            return Columns[column].text(*this, row) + QStringLiteral(", ") +
                   QLatin1String(LowDiscriminationText);
        return Columns[column].text(*this, row);
    case SortRole:
        return Columns[column].sortKey(*this, row);
    case Qt::ToolTipRole:
        if (column == Discrimination)
            return lowDiscrimination
                       ? QStringLiteral("This question %1: strong and weak learners get it "
                                        "right about as often.")
                             .arg(QLatin1String(LowDiscriminationText))
                       : QStringLiteral("Share right among the best 27 % of learners minus "
                                        "the share right among the weakest 27 % (latest runs; "
                                        "none with fewer than 10 learners).");
        // A narrow column may cut its text short, so the tool tip gives it whole; numbers get
        // none.
        return Columns[column].kind == ColumnKind::Text ? Columns[column].text(*this, row)
                                                        : QVariant();
    case Qt::DecorationRole:
        if (lowDiscrimination)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::TextAlignmentRole:
        return alignment(Columns[column].kind);
    }
    return {};
}

// --- Runs --------------------------------------------------------------------------------

const SummaryColumn<RunsModel> RunsModel::Columns[ColumnCount] = {
    {"Completed", ColumnKind::Date,
     [](const RunsModel& m, int r) { return summaryDateText(wallClockTime(m.row(r).completedAt)); },
     [](const RunsModel& m, int r) { return double(m.row(r).completedAt); }},
    {"Learner", ColumnKind::Text,
     [](const RunsModel& m, int r) { return m.m_learnerNames.value(m.row(r).learner); },
     [](const RunsModel& m, int r) {
         // A new store's names come before its rows: until then a row may name a learner
         // the new store does not have.
         const auto learner = std::size_t(m.row(r).learner);
         // The cast to std::size_t also puts a negative learner beyond the list. With 3 ranks
         // held, learner 5 gets the key 3.
         return double(learner < m.m_learnerRank.size() ? m.m_learnerRank[learner]
                                                        : int(m.m_learnerRank.size()));
     }},
    {"Correct", ColumnKind::Number,
     [](const RunsModel& m, int r) { return number(m.row(r).correct); },
     [](const RunsModel& m, int r) { return double(m.row(r).correct); }},
    {"Wrong", ColumnKind::Number, [](const RunsModel& m, int r) { return number(m.row(r).wrong); },
     [](const RunsModel& m, int r) { return double(m.row(r).wrong); }},
};

// Copies what a row needs out of the store. `storeIndex` must lie within the store's runs and
// stays with the row as its key in setRuns().
RunsModel::Row RunsModel::rowOf(int storeIndex, const ResultsStore& store)
{
    const RunRecord& run = store.runs()[std::size_t(storeIndex)];
    return {.completedAt = wallClockMSecs(run.completedAt),
            .storeIndex = storeIndex,
            .learner = run.learner,
            .correct = run.correct,
            .wrong = run.wrong};
}

// Puts names at the place of the learner's index in the store, for all learners or for those the
// summary lists as changed. That index must not be negative here. Names and ranks are both in
// place before the signal, since a view may read and sort at once.
void RunsModel::takeLearnerNames(const ClassSummary& summary, bool everyLearner)
{
    bool renamed = false;
    const auto rows = everyLearner ? qsizetype(summary.learners.size())
                                   : qsizetype(summary.changedLearners.size());
    for (qsizetype i = 0; i < rows; ++i) {
        // changedLearners holds places in summary.learners, not indexes in the store.
        const LearnerSummary& learner =
            summary.learners[everyLearner ? i : summary.changedLearners[std::size_t(i)]];
        if (learner.learner >= m_learnerNames.size())
            m_learnerNames.resize(learner.learner + 1);
        QString& shown = m_learnerNames[learner.learner];
        // A null name was never set, so a learner who is new here does not count as renamed.
        renamed = renamed || (!shown.isNull() && shown != learner.name);
        shown = learner.name;
    }
    // New ranks keep the order of the rows of every learner whose name stayed.
    if (std::exchange(m_ranksVersion, summary.names.version()) != summary.names.version())
        m_learnerRank = summary.names.ranks();
    // The runs of a renamed learner can stand anywhere, so the whole column is announced, once for
    // all the names.
    if (renamed && !m_rows.empty())
        Q_EMIT dataChanged(index(0, Learner), index(rowCount() - 1, Learner));
}

void RunsModel::setRuns(const ClassSummary& summary, const ResultsStore& store)
{
    takeLearnerNames(summary, true);
    const auto update = [](Row& kept, const Row& now) {
        // The store index is left out, as rows are matched by it before this is called.
        if (kept.learner == now.learner && kept.correct == now.correct && kept.wrong == now.wrong &&
            kept.completedAt == now.completedAt)
            return false;
        kept = now;
        return true;
    };
    // The runs shown, perhaps with more after them (the first summary, a Refresh, the days
    // widened at their end): updated where they stand, without a second copy of a large
    // table.
    const std::vector<int>& runs = summary.runs;
    // The size is checked first, because equal() reads as many entries of `runs` as there are
    // rows. With the store indices 3, 4, 7 shown, runs 3, 4, 7, 9 are handled here and only 9 is
    // added. Runs 3, 7, 9 go on to replaceRows(), which removes 4 and adds 9.
    if (runs.size() >= m_rows.size() &&
        std::equal(m_rows.begin(), m_rows.end(), runs.begin(),
                   [](const Row& row, int storeIndex) { return row.storeIndex == storeIndex; })) {
        std::vector<int> changed;
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            if (update(m_rows[row], rowOf(runs[row], store)))
                changed.push_back(int(row));
        }
        rowsChanged(changed, 0, columnCount() - 1);
        addRows(std::span(runs).subspan(m_rows.size()), store);
        return;
    }
    // The rows shown are not the start of the new runs, so a full second table is made to match
    // them by store index.
    std::vector<Row> fresh;
    fresh.reserve(runs.size());
    for (int storeIndex : runs)
        fresh.push_back(rowOf(storeIndex, store));
    replaceRows(
        m_rows, std::move(fresh), [](const Row& row) { return row.storeIndex; }, update);
}

// Adds the runs from firstNewRun on, a place in summary.runs, so the rows shown must be exactly
// the runs before it. The older rows are not compared; setRuns() does that.
void RunsModel::appendRuns(const ClassSummary& summary, const ResultsStore& store)
{
    takeLearnerNames(summary, false);
    addRows(std::span(summary.runs).subspan(summary.firstNewRun), store);
}

void RunsModel::addRows(std::span<const int> storeIndices, const ResultsStore& store)
{
    // beginInsertRows() must not be given a range that ends before it starts.
    if (storeIndices.empty())
        return;
    const std::size_t needed = m_rows.size() + storeIndices.size();
    // Adding 200 rows to 1000 in a full vector needs 1200 and reserves 1500, so the next 300 go in
    // without moving the table.
    if (needed > m_rows.capacity())
        m_rows.reserve(needed + needed / 4);
    beginInsertRows({}, rowCount(), rowCount() + int(storeIndices.size()) - 1);
    for (int storeIndex : storeIndices)
        m_rows.push_back(rowOf(storeIndex, store));
    endInsertRows();
}

QVariant RunsModel::data(const QModelIndex& index, int role) const
{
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

// --- Score bands -------------------------------------------------------------------------

ScoreBandsModel::ScoreBandsModel(const LearnersModel& learners, QObject* parent)
    : QAbstractTableModel(parent), m_learners(learners)
{
    // These signals all lead to one full recount, which sends nothing when the bands come out the
    // same. A changed name thus costs a walk over the rows but no redrawing.
    connect(&learners, &QAbstractItemModel::dataChanged, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::rowsInserted, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::rowsRemoved, this, &ScoreBandsModel::recount);
    connect(&learners, &QAbstractItemModel::modelReset, this, &ScoreBandsModel::recount);
    // m_counts starts with zeros, so this first count fills the bands from the rows already there.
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
    // The array has a fixed size and is not empty, so there is a largest element to read; it is 0
    // when no learner is counted.
    return *std::max_element(m_counts.begin(), m_counts.end());
}

void ScoreBandsModel::recount()
{
    std::array<int, ScoreBandCount> counts{};
    for (int row = 0; row < m_learners.rowCount(); ++row) {
        const LearnerSummary& learner = m_learners.learner(row);
        // Someone who never ran has no latest score, and runs without a name are no learner's, so
        // neither goes into a band.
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
    // `first` is still -1 when no band differs, and nothing is sent. Otherwise one range goes from
    // the first changed band to the last, with unchanged ones between them included.
    if (first >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, 0));
}

} // namespace launcher
