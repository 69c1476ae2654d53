// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/offthread.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace summary {

// The class summary's tables: one source model each, its rows in no particular order,
// shown and exported through a SummarySortProxy. What changed from summary to summary is the
// core's word alone (ClassSummary::continues and its change sets): a summary that continues
// the one shown changes and adds only the rows it names, any other replaces every row. The
// views' current row and selection stay on their items throughout (a learner by their key, a
// question by its slot, a run by its place in the store).

// What the proxy sorts by, a number: numbers as they are, dates as milliseconds since the
// epoch, texts by their place in the order of the learner-name collator (numbers in names
// by their value).
constexpr int SortRole = Qt::UserRole;
// Under this header role, the words for a column's two sort orders, ascending first
// ("A to Z", "Z to A"; "lowest first", ...), for choosing a sort by keyboard.
constexpr int SortOrderWordsRole = Qt::UserRole + 1;
// Whether the learner's latest run is below the threshold (the Learners table).
constexpr int NeedsHelpRole = Qt::UserRole + 2;
// The group a row stands in (a number): the rows of a later group come after those of an
// earlier one in either order (the Learners table: learners who ran, then those on the class
// list who never ran, then the runs without a name).
constexpr int RowGroupRole = Qt::UserRole + 3;

// What a column holds: its alignment and the words for its sort orders follow from it.
enum class ColumnKind
{
    Text,
    Number,
    Date,
};

// One column of a table: its header, its kind, its text and the key it sorts by.
template <typename Model> struct SummaryColumn
{
    const char* header;
    ColumnKind kind;
    QString (*text)(const Model& model, int row);
    double (*sortKey)(const Model& model, int row);
};

class SummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SummaryTableModel(QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // What SortRole holds for a cell.
    virtual double sortKey(int row, int column) const = 0;
    // The group row `row` stands in (RowGroupRole); only a table that groupsRows() has
    // rows outside group 0.
    virtual int rowGroup(int row) const
    {
        Q_UNUSED(row);
        return 0;
    }
    bool groupsRows() const { return m_groupsRows; }
    // The rows stand in the order a SummarySortProxy shows them sorted by `column` in `order`
    // (they were put so on a worker, sortAsShown()): its sort then compares their places, not
    // their keys, and is a pass over them. Any change of the rows ends it.
    bool rowsStandSortedBy(int column, Qt::SortOrder order) const
    {
        return m_sortedBy && *m_sortedBy == std::pair(column, order);
    }

protected:
    virtual std::optional<std::pair<const char*, ColumnKind>> columnHeader(int column) const = 0;
    // The text alignment of a column of `kind`.
    static QVariant alignment(ColumnKind kind);

    // Makes `rows` hold `fresh`, every row anew, in one change of layout (a reset when the
    // table was empty or is left empty): the persistent indices (the views' current row and
    // selection) follow their rows' keys, and go with them. When `sortedBy` is given, `fresh`
    // stands sorted so (sortAsShown()).
    // `Rows` is a std::vector of rows, or a list as like one as replaceRows() needs.
    template <typename Rows, typename KeyOf>
    void replaceRows(Rows& rows, Rows&& fresh, KeyOf keyOf,
                     std::optional<std::pair<int, Qt::SortOrder>> sortedBy = std::nullopt);
    // dataChanged for `rows` (ascending), one signal per range of neighbouring rows, or one
    // over them all when they are many and scattered.
    void rowsChanged(const std::vector<int>& rows, int firstColumn, int lastColumn,
                     const QList<int>& roles = {});

    bool m_groupsRows = false;

private:
    std::optional<std::pair<int, Qt::SortOrder>> m_sortedBy;
};

// Puts `rows` in the order a SummarySortProxy shows them sorted in `order` by `keyOf(row)`:
// rows of an earlier `groupOf(row)` first in either order, rows of equal keys as they stood.
// Done on a worker for a large table, so that the proxy's sort is a pass over the rows.
template <typename Row, typename GroupOf, typename KeyOf>
void sortAsShown(std::vector<Row>& rows, Qt::SortOrder order, GroupOf groupOf, KeyOf keyOf)
{
    // 16 bytes: the sort holds two of these a row.
    struct Place
    {
        double key;
        quint32 row;
        qint32 group;
    };
    std::vector<Place> places;
    places.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        places.push_back({keyOf(rows[row]), quint32(row), qint32(groupOf(rows[row]))});
    std::stable_sort(places.begin(), places.end(), [order](const Place& a, const Place& b) {
        if (a.group != b.group)
            return a.group < b.group;
        return order == Qt::AscendingOrder ? a.key < b.key : b.key < a.key;
    });
    // Moved into place cycle by cycle, never into a second list: a district's rows are tens of
    // megabytes.
    std::vector<char> placed(rows.size(), 0);
    for (std::size_t start = 0; start < rows.size(); ++start) {
        if (placed[start])
            continue;
        Row first = std::move(rows[start]);
        std::size_t at = start;
        while (places[at].row != start) {
            rows[at] = std::move(rows[places[at].row]);
            placed[at] = 1;
            at = places[at].row;
        }
        rows[at] = std::move(first);
        placed[at] = 1;
    }
}

// What every table takes from its column table (Model::Columns) and its rows
// (Model::m_rows, one per row).
template <typename Model> class SummaryTableOf : public SummaryTableModel
{
public:
    using SummaryTableModel::SummaryTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(self().m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(std::size(Model::Columns));
    }
    double sortKey(int row, int column) const override
    {
        return Model::Columns[column].sortKey(self(), row);
    }
    // Without the look at rowCount() and columnCount() that QAbstractTableModel takes: a
    // proxy asks for two indices at every comparison while it sorts.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return row >= 0 && column >= 0 && std::size_t(row) < self().m_rows.size() &&
                       std::size_t(column) < std::size(Model::Columns) && !parent.isValid()
                   ? createIndex(row, column)
                   : QModelIndex();
    }

protected:
    std::optional<std::pair<const char*, ColumnKind>> columnHeader(int column) const override
    {
        if (column < 0 || column >= columnCount())
            return std::nullopt;
        return std::pair(Model::Columns[column].header, Model::Columns[column].kind);
    }

private:
    const Model& self() const { return static_cast<const Model&>(*this); }
};

// Sorts a summary table by its SortRole, keeping rows of equal values in model order.
class SummarySortProxy final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SummarySortProxy(SummaryTableModel* source, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const SummaryTableModel* m_table;
    bool m_bySortRole = true; // sortRole() is SortRole
};

// Tables of more rows than this have their old rows freed on a worker (freeOnAWorker()).
inline constexpr std::size_t RowsFreedOnAWorker = 10000;

// Lets a worker free what `held` holds: a district's rows take milliseconds to free, which
// the screen should not wait for.
template <typename T> void freeOnAWorker(T&& held)
{
    runtime::OffThread::detach(
        [box = std::make_shared<std::decay_t<T>>(std::move(held))] { *box = {}; });
}

// More ranges of changed rows than this are announced at once: each signal costs the views a
// pass over their rows.
inline constexpr std::size_t MaxRowRanges = 32;

template <typename Rows, typename KeyOf>
void SummaryTableModel::replaceRows(Rows& rows, Rows&& fresh, KeyOf keyOf,
                                    std::optional<std::pair<int, Qt::SortOrder>> sortedBy)
{
    if (rows.empty() || fresh.empty()) {
        // Taken whole, so a large table is never held twice, and told as a reset: there is no
        // current row or selection to keep.
        beginResetModel();
        rows = std::move(fresh);
        m_sortedBy = sortedBy;
        endResetModel();
        return;
    }
    Q_EMIT layoutAboutToBeChanged();
    // Only the keys of the rows held on to are looked for among the new rows.
    const QModelIndexList before = persistentIndexList();
    using Key = std::decay_t<decltype(keyOf(fresh[0]))>;
    QHash<Key, int> freshRowOf;
    for (const QModelIndex& index : before)
        freshRowOf.insert(keyOf(rows[std::size_t(index.row())]), -1);
    std::size_t unfound = std::size_t(freshRowOf.size());
    for (std::size_t row = 0; row < fresh.size() && unfound > 0; ++row) {
        if (const auto found = freshRowOf.find(keyOf(fresh[row]));
            found != freshRowOf.end() && *found < 0) {
            *found = int(row);
            --unfound;
        }
    }
    std::vector<int> freshRows;
    freshRows.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        freshRows.push_back(freshRowOf.value(keyOf(rows[std::size_t(index.row())])));
    Rows old = std::exchange(rows, std::move(fresh));
    if (old.size() > RowsFreedOnAWorker)
        freeOnAWorker(std::move(old));
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = freshRows[std::size_t(i)];
        after.append(row >= 0 ? index(row, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    m_sortedBy = sortedBy;
    Q_EMIT layoutChanged();
}

} // namespace summary
