// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/screens/summarytable.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

namespace summary {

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

    // A row: a learner of the summary's rows, which the table shares with the summary
    // rather than copies (a district's are tens of megabytes, and a Refresh would hold them
    // twice).
    struct Row
    {
        qint32 item = 0;     // in Rows::learners
        double nameRank = 0; // in the order of names
    };
    struct Rows
    {
        LearnerRows learners;   // one item a row, in no order
        std::vector<Row> shown; // the rows in the model's order

        std::size_t size() const { return shown.size(); }
        bool empty() const { return shown.empty(); }
        const LearnerSummary& operator[](std::size_t row) const
        {
            return learners[shown[row].item];
        }
    };
    // The rows of a new summary made ahead, which may be done on a worker: a district's take
    // tens of milliseconds to make.
    struct Prepared
    {
        Rows rows;
        quint64 ranksVersion = 0;
        std::optional<std::pair<int, Qt::SortOrder>> sortedBy;
    };
    // With a sort column, the rows are put in the order the table shows them sorted by it,
    // so that its proxy's sort is a pass over them.
    static Prepared prepare(const LearnerRows& learners, const NameOrder& names,
                            int sortColumn = -1, Qt::SortOrder order = Qt::AscendingOrder);
    // What a row of `learner` ranked `nameRank` sorts by in `column` (SortRole).
    static double sortKeyOf(const LearnerSummary& learner, double nameRank, int column);

    // The learners of a new summary, ranked by `names`, in place of those shown.
    void setLearners(const LearnerRows& learners, const NameOrder& names)
    {
        setLearners(prepare(learners, names));
    }
    void setLearners(Prepared prepared);
    // Only these learners changed or came (a run appended to the file): the others stay.
    void updateLearners(const QList<LearnerSummary>& changed, const NameOrder& names);
    void setThreshold(int percent);
    // The learners (by key) who have runs but are not on the class list; none without one.
    void setNotOnList(QSet<QString> keys);
    // The groups follow the kinds of row: learners who ran, who never ran, runs without a name.
    int rowGroup(int row) const override { return int(learner(row).kind()); }
    int threshold() const { return m_threshold; }
    // The learner of row `row`.
    const LearnerSummary& learner(int row) const { return m_rows[std::size_t(row)]; }
    // How many learners' latest runs are below the threshold.
    int needingHelpCount() const;

    QVariant data(const QModelIndex& index, int role) const override;

private:
    static const SummaryColumn<LearnersModel> Columns[ColumnCount];

    // Every row's rank anew, without a word to the views: a learner who came or changed
    // their name leaves the others in the same order.
    void rerank(const NameOrder& names);
    // The row of each learner (by store learner, and by key for those only on the class
    // list), made again when rows moved.
    void findRows();

    double rowSortKey(int row, Column column) const
    {
        return sortKeyOf(learner(row), m_rows.shown[std::size_t(row)].nameRank, column);
    }

    Rows m_rows;
    std::vector<int> m_rowOfLearner;
    QHash<QString, int> m_rowOfListedKey;
    quint64 m_ranksVersion = 0; // of the NameOrder the ranks were last taken from
    int m_threshold = DefaultThresholdPercent;
    QSet<QString> m_notOnList;
};

// The first `limit` learners below the threshold as `shown` (a view of a LearnersModel)
// lists them.
QStringList learnersNeedingHelp(const QAbstractItemModel& shown, int limit);

} // namespace summary
