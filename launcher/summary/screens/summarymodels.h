// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/summary/core/classsummary.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

#include <vector>

namespace launcher {

// The class summary's tables. Each model sorts itself (numbers as numbers, dates as
// dates), so a large Runs table needs no proxy; its row order is the order shown and
// exported. The values behind the texts are under SortRole.
constexpr int SortRole = Qt::UserRole;
// Under this header role, the words for a column's two sort orders, ascending first
// ("A to Z", "Z to A"; "lowest first", ...), for choosing a sort by keyboard.
constexpr int SortOrderWordsRole = Qt::UserRole + 1;

// What a column holds, which names its sort orders.
enum class ColumnKind
{
    Text,
    Number,
    Date,
};

struct SummaryColumn
{
    QString header;
    ColumnKind kind = ColumnKind::Number;
};

// A table whose rows are kept in the order the last sort() asked for.
class SummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SummaryTableModel(QList<SummaryColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

protected:
    // The rows in their shown order are m_order; row data are looked up through it.
    virtual bool lessThan(int a, int b, int column) const = 0;
    // Sorts m_order by the last sort column; call between layout signals or a reset.
    void applySort();
    // Runs `change` (new values for the same rows, or a new sort order), then puts the
    // rows in their sorted places; selections and the current row follow their rows.
    void relayout(const std::function<void()>& change);

    std::vector<int> m_order;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

private:
    QList<SummaryColumn> m_columns;
};

class LearnersModel final : public SummaryTableModel
{
    Q_OBJECT

public:
    explicit LearnersModel(QObject* parent = nullptr);

    void setLearners(const QList<LearnerSummary>& learners);
    void setThreshold(int percent);
    int threshold() const { return m_threshold; }
    // The learners below the threshold, in the order shown.
    QStringList needingHelp() const;

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool lessThan(int a, int b, int column) const override;

private:
    QList<LearnerSummary> m_learners;
    int m_threshold = 70;
};

class QuestionsModel final : public SummaryTableModel
{
    Q_OBJECT

public:
    explicit QuestionsModel(QObject* parent = nullptr);

    void setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions);
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool lessThan(int a, int b, int column) const override;

private:
    std::array<QuestionSummary, drill::SlotCount> m_questions;
};

// What the Runs table shows, in the order shown. Plain data: it can be made on a worker
// thread from a store that thread holds, and then handed to the model.
struct RunsTable
{
    struct Row
    {
        QDateTime completedAt;
        int learner = 0;
        qint16 correct = 0;
        qint16 wrong = 0;
    };

    // The runs of `summary` from `store`, sorted by `sortColumn` (-1: file order).
    static RunsTable prepare(const ClassSummary& summary, const ResultsStore& store, int sortColumn,
                             Qt::SortOrder sortOrder);
    // Each learner's name as the table shows it.
    static QStringList learnerNamesOf(const ResultsStore& store);

    void setLearnerNames(const QStringList& names);
    void addRow(int storeIndex, const ResultsStore& store);
    bool lessThan(int a, int b, int column) const;
    // The runs of `summary` are these runs and more after them, by the same names.
    bool continuedBy(const ClassSummary& summary, const QStringList& names) const;

    std::vector<int> storeIndices; // of the rows, in file order
    std::vector<Row> rows;
    QStringList learnerNames;
    std::vector<int> learnerRank; // of each learner in the order of their names
    std::vector<int> order;       // rows in the order shown
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

class RunsModel final : public SummaryTableModel
{
    Q_OBJECT

public:
    explicit RunsModel(QObject* parent = nullptr);

    // The runs of `summary` from `store`. When the runs shown before are the first of the
    // new ones (entries appended to the file), only the new rows are added.
    void setRuns(const ClassSummary& summary, const ResultsStore& store);
    // A table made beforehand, with prepare() on the model's sort order.
    void setTable(RunsTable table);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool lessThan(int a, int b, int column) const override;

private:
    RunsTable m_table; // its order is m_order while the model holds it
};

} // namespace launcher
