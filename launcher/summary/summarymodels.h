#pragma once

#include "launcher/summary/classsummary.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace launcher {

// The class summary's tables. Each model sorts itself (numbers as numbers, dates as
// dates), so a large Runs table needs no proxy; its row order is the order shown and
// exported. The values behind the texts are under SortRole.
constexpr int SortRole = Qt::UserRole;

// A table whose rows are kept in the order the last sort() asked for.
class SummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SummaryTableModel(QStringList headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

protected:
    // The rows in their shown order are m_order; row data are looked up through it.
    virtual bool lessThan(int a, int b, int column) const = 0;
    // Sorts m_order by the last sort column; call between layout signals or a reset.
    void applySort();

    std::vector<int> m_order;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

private:
    QStringList m_headers;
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

class RunsModel final : public SummaryTableModel
{
    Q_OBJECT

public:
    explicit RunsModel(QObject* parent = nullptr);

    // The runs of `summary` from `store`. When the runs shown before are the first of the
    // new ones (entries appended to the file), only the new rows are added.
    void setRuns(const ClassSummary& summary, const ResultsStore& store);
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool lessThan(int a, int b, int column) const override;

private:
    struct Row
    {
        QDateTime completedAt;
        int learner = 0;
        qint16 correct = 0;
        qint16 wrong = 0;
    };
    void setLearnerNames(const QStringList& names);

    std::vector<int> m_storeIndices; // of the rows, in file order
    std::vector<Row> m_rows;
    QStringList m_learnerNames;
    std::vector<int> m_learnerRank; // of each learner in the order of their names
};

} // namespace launcher
