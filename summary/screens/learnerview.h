// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/mixups.h"
#include "summary/core/runanswers.h"
#include "summary/core/summarydetail.h"
#include "summary/core/summaryreader.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QChartView;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableView;

namespace runtime {
class OffThread;
}

namespace summary {

class LearnerRunsModel;

// One learner's view in the class summary: their runs in the days chosen, as a table and as
// a line chart of % right by day with the Needs help line; the words they mix up; the
// questions they miss most, with the right answers; and for the run chosen in the table, all
// 54 answers beside the right ones. A run's answers are read back from the results file when
// it is chosen, the mix-ups of all their runs on a worker. The runs and the two lists of
// questions share the view in a splitter, so both lists are in sight at any size the window
// takes. The teacher's comment for the printed page is typed here and kept only while the
// window is open, one for each learner.
class LearnerView final : public QWidget
{
    Q_OBJECT

public:
    explicit LearnerView(QWidget* parent = nullptr);
    ~LearnerView() override;

    // Shows learner `key` of the snapshot, with store run `run` chosen (or their latest when
    // it is not theirs). `name` names a learner the store has no run of (one on the class
    // list).
    void showLearner(const SummarySnapshot& snapshot, const QString& key, const QString& name,
                     int run, int thresholdPercent);
    // The same learner again from a newer summary, keeping the run chosen.
    void update(const SummarySnapshot& snapshot, int thresholdPercent);

    const QString& learnerKey() const { return m_detail.key; }
    const LearnerDetail& detail() const { return m_detail; }
    // What the view knows of each of detail().runs, in the same order.
    const std::vector<RunIdentity>& runIdentities() const { return m_identities; }
    QString heading() const;
    // The learner's mix-ups over their runs shown, in mixupBefore() order; empty until read.
    const QList<Mixup>& mixups() const { return m_mixups; }
    bool isReadingMixups() const { return m_reading != nullptr; }
    QString comment() const;
    QTableView* runsTable() const { return m_runsTable; }
    QTableView* missedTable() const { return m_missedTable; }
    QTableView* answersTable() const { return m_answersTable; }
    QChartView* chart() const { return m_chartView; }

Q_SIGNALS:
    // Print was pressed, and the mix-ups the page tells of are read.
    void printRequested();
    void closeRequested();

private:
    struct MixupsReading;

    void fillRuns(const ResultsStore& store, int chosenRun);
    void fillChart(const ResultsStore& store, int thresholdPercent);
    void fillMissed();
    void readMixups(const SummarySnapshot& snapshot);
    void showMixups();
    void showChosenRun();

    LearnerDetail m_detail;
    std::vector<RunIdentity> m_identities; // of m_detail.runs, for reading their answers
    std::vector<QString> m_sentences;      // by slot - 1
    QString m_path;
    QList<Mixup> m_mixups;
    QString m_mixupsProblem;
    std::shared_ptr<MixupsReading> m_reading; // while the mix-ups are read back
    bool m_printWhenRead = false;
    QHash<QString, QString> m_comments; // by learner key, of the learners shown before
    runtime::OffThread* m_worker = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_mixupsLine = nullptr;
    QSplitter* m_splitter = nullptr;
    LearnerRunsModel* m_runs = nullptr;
    QTableView* m_runsTable = nullptr;
    QChartView* m_chartView = nullptr;
    QLineSeries* m_scores = nullptr;
    QLineSeries* m_needsHelp = nullptr;
    QDateTimeAxis* m_dayAxis = nullptr;
    QStandardItemModel* m_missed = nullptr;
    QTableView* m_missedTable = nullptr;
    QLabel* m_answersHeading = nullptr;
    QStandardItemModel* m_answers = nullptr;
    QTableView* m_answersTable = nullptr;
    QPlainTextEdit* m_comment = nullptr;
};

} // namespace summary
