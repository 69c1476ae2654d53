// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/runanswers.h"
#include "summary/core/summarydetail.h"

#include <QWidget>

class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QValueAxis;

namespace summary {

class LearnerRunsModel;

// One learner's view in the class summary: their runs in the days chosen, as a table and as
// a line chart of % right per run with the Needs help line; the questions they miss most,
// with the right answers; and for the run chosen in the table, all 54 answers beside the
// right ones. A run's answers are read back from the results file when it is chosen.
class LearnerView final : public QWidget
{
    Q_OBJECT

public:
    explicit LearnerView(QWidget* parent = nullptr);

    // Shows learner `key` of `summary`, with store run `run` chosen (or their latest when
    // it is not theirs). `name` names a learner the store has no run of (one on the class
    // list). `path` is the results file the store was read from.
    void showLearner(const ResultsStore& store, const ClassSummary& summary, const QString& key,
                     const QString& name, int run, int thresholdPercent, const QString& path);
    // The same learner again from a newer summary, keeping the run chosen.
    void update(const ResultsStore& store, const ClassSummary& summary, int thresholdPercent,
                const QString& path);

    const QString& learnerKey() const { return m_detail.key; }
    const LearnerDetail& detail() const { return m_detail; }
    QString heading() const;
    QTableView* runsTable() const { return m_runsTable; }
    QTableView* missedTable() const { return m_missedTable; }
    QTableView* answersTable() const { return m_answersTable; }
    QChartView* chart() const { return m_chartView; }

Q_SIGNALS:
    void printRequested();
    void closeRequested();

private:
    void fillRuns(const ResultsStore& store, int chosenRun);
    void fillChart(const ResultsStore& store, int thresholdPercent);
    void fillMissed();
    void showChosenRun();

    LearnerDetail m_detail;
    std::vector<RunIdentity> m_identities; // of m_detail.runs, for reading their answers
    std::vector<QString> m_sentences;      // by slot - 1
    QString m_path;
    QLabel* m_heading = nullptr;
    LearnerRunsModel* m_runs = nullptr;
    QTableView* m_runsTable = nullptr;
    QChartView* m_chartView = nullptr;
    QLineSeries* m_scores = nullptr;
    QLineSeries* m_needsHelp = nullptr;
    QValueAxis* m_runAxis = nullptr;
    QStandardItemModel* m_missed = nullptr;
    QTableView* m_missedTable = nullptr;
    QLabel* m_answersHeading = nullptr;
    QStandardItemModel* m_answers = nullptr;
    QTableView* m_answersTable = nullptr;
};

} // namespace summary
