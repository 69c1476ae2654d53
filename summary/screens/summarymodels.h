// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace launcher {

// The class summary's tables: one source model each, its rows in no particular order,
// shown and exported through a SummarySortProxy. Rows keep their place in the model from
// summary to summary (a learner by their key, a question by its slot, a run by its place
// in the store), so the views' current row and selection stay on them.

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
    using QAbstractTableModel::QAbstractTableModel;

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

protected:
    virtual std::optional<std::pair<const char*, ColumnKind>> columnHeader(int column) const = 0;
    // The text alignment of a column of `kind`.
    static QVariant alignment(ColumnKind kind);

    // Makes `rows` hold `fresh`, row by row: rows whose key went are removed, rows whose key
    // stays are updated in place by `update(kept, fresh)` (true when it changed them) and
    // announced with dataChanged, new keys are added at the end. Persistent indices (the
    // views' current row and selection) stay on their rows' keys throughout.
    template <typename Row, typename KeyOf, typename Update>
    void replaceRows(std::vector<Row>& rows, std::vector<Row>&& fresh, KeyOf keyOf, Update update);
    // dataChanged for `rows` (ascending), one signal per range of neighbouring rows, or one
    // over them all when they are many and scattered.
    void rowsChanged(const std::vector<int>& rows, int firstColumn, int lastColumn,
                     const QList<int>& roles = {});

    bool m_groupsRows = false;
};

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

class LearnersModel final : public SummaryTableOf<LearnersModel>
{
    Q_OBJECT
    friend SummaryTableOf<LearnersModel>;

public:
    enum Column
    {
        Name,
        Runs,
        Latest,
        Best,
        Average,
        FirstRun,
        LastRun,
        ColumnCount
    };

    explicit LearnersModel(QObject* parent = nullptr) : SummaryTableOf(parent)
    {
        m_groupsRows = true;
    }

    // The learners of a new summary, ranked by `names`; rows of learners that stay are
    // updated in place.
    void setLearners(const QList<LearnerSummary>& learners, const NameOrder& names);
    // Only these learners changed or came (a run appended to the file): the others stay.
    void updateLearners(const QList<LearnerSummary>& changed, const NameOrder& names);
    void setThreshold(int percent);
    // The learners (by key) who have runs but are not on the class list; none without one.
    void setNotOnList(QSet<QString> keys);
    // The groups follow the kinds of row: learners who ran, who never ran, runs without a name.
    int rowGroup(int row) const override { return int(learner(row).kind()); }
    int threshold() const { return m_threshold; }
    // The learner of row `row`.
    const LearnerSummary& learner(int row) const { return m_rows[std::size_t(row)].learner; }
    // How many learners' latest runs are below the threshold.
    int needingHelpCount() const;

    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row
    {
        LearnerSummary learner;
        double nameRank = 0; // in the order of names
    };
    static const SummaryColumn<LearnersModel> Columns[ColumnCount];

    // Every row's rank anew, without a word to the views: a learner who came or changed
    // their name leaves the others in the same order.
    void rerank(const NameOrder& names);
    // The row of each learner (by store learner, and by key for those only on the class
    // list), made again when rows moved.
    void findRows();

    std::vector<Row> m_rows;
    std::vector<int> m_rowOfLearner;
    QHash<QString, int> m_rowOfListedKey;
    quint64 m_ranksVersion = 0; // of the NameOrder the ranks were last taken from
    int m_threshold = DefaultThresholdPercent;
    QSet<QString> m_notOnList;
};

// The first `limit` learners below the threshold as `shown` (a view of a LearnersModel)
// lists them.
QStringList learnersNeedingHelp(const QAbstractItemModel& shown, int limit);

class QuestionsModel final : public SummaryTableOf<QuestionsModel>
{
    Q_OBJECT
    friend SummaryTableOf<QuestionsModel>;

public:
    enum Column
    {
        Question,
        Drill,
        Sentence,
        RightAnswer,
        Wrong,
        WrongPercent,
        Discrimination,
        CommonWrong,
        ColumnCount
    };

    using SummaryTableOf::SummaryTableOf;

    // Row n - 1 is slot n (once a summary was set), whatever the sort shown.
    void setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions);
    // Each question's discrimination index (slot n at [n - 1]; none with too few learners).
    void setDiscrimination(const std::array<std::optional<double>, drill::SlotCount>& indices);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row
    {
        QuestionSummary question;
        QString commonWrong; // as shown
        std::optional<double> discrimination;
        int sentenceRank = 0;
        int commonWrongRank = 0;
    };
    static const SummaryColumn<QuestionsModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }

    std::vector<Row> m_rows;
};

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

    // The runs of `summary` from `store`. Rows of runs that stay are kept.
    void setRuns(const ClassSummary& summary, const ResultsStore& store);
    // The index into the store's runs of row `row`.
    int storeIndex(int row) const { return this->row(row).storeIndex; }
    // `summary` continues the one shown (a grown file): only its new runs are added.
    void appendRuns(const ClassSummary& summary, const ResultsStore& store);

    QVariant data(const QModelIndex& index, int role) const override;

private:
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
    static const SummaryColumn<RunsModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }

    static Row rowOf(int storeIndex, const ResultsStore& store);
    // Rows for these runs after those shown, with room for a quarter more: rows appended
    // later are not copied with the others (room never written to costs address space only).
    void addRows(std::span<const int> storeIndices, const ResultsStore& store);
    // The names and ranks of the summary's learners: of every one, or of those who changed
    // or came.
    void takeLearnerNames(const ClassSummary& summary, bool everyLearner);

    std::vector<Row> m_rows;
    QStringList m_learnerNames;     // as shown, by learner of the store
    std::vector<int> m_learnerRank; // in the order of names, by learner of the store
    quint64 m_ranksVersion = 0;     // of the NameOrder m_learnerRank was taken from
};

// The learners' latest scores by 10 % band, counted from a LearnersModel as it changes:
// ten rows ("0–9 %" to "90–100 %"), one column of learner counts, for the chart.
class ScoreBandsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ScoreBandsModel(const LearnersModel& learners, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int count(int band) const { return m_counts[std::size_t(band)]; }
    int most() const;

private:
    void recount();

    const LearnersModel& m_learners;
    std::array<int, ScoreBandCount> m_counts{};
};

} // namespace launcher
