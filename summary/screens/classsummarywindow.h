// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classlist.h"
#include "summary/core/classsummary.h"
#include "summary/core/namematch.h"
#include "summary/core/summaryreader.h"
#include "summary/screens/latestwork.h"

#include <QDir>
#include <QSet>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QTextDocument;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace runtime {
class OffThread;
class Services;
} // namespace runtime

namespace summary {

class ClassListView;
class DayBox;
class LearnerView;
class LearnersModel;
class QuestionView;
class QuestionsModel;
class RunsModel;
class MixupsChart;
class MixupsModel;
class ScoreBandsModel;
class SummaryCharts;
class SummaryExports;
class ViewTabs;
class SummaryTableModel;

// "Class Summary - Wordmere 731 Homonyms": the whole results file of module 731 summed up
// for a teacher, in tables and charts, filtered by days and learner. Its SummaryReader
// (object name "summaryReader") reads and follows the file; the window shows what it tells.
class ClassSummaryWindow final : public QWidget
{
    Q_OBJECT

public:
    // `fileName` is a bare name, found in `folder` by the report screens' name rule.
    ClassSummaryWindow(runtime::Services& services, runtime::PinnedFolder folder, QString fileName,
                       QWidget* parent = nullptr);
    ~ClassSummaryWindow() override;

    // Shows the window and brings it to the front; the first time, reads the file.
    void open();
    // Reads the whole file again (Refresh, F5).
    void refresh();
    // A summary shown whole with more learners and runs than this has the tables' rows made
    // on a worker first; tests make it small.
    void setRowsMadeHereAtMost(qsizetype rows);
    // The top line says how many runs `counter` tells this computer still keeps for the
    // folder (SummaryReader::setKeptRunsCounter()).
    void setKeptRunsCounter(SummaryReader::KeptRunsCounter counter);
    // Whether it still works out, on a worker, something it is to show of the summary told
    // last: the tables' rows, the Stopped line or the class list's lines.
    bool isWorking() const
    {
        return m_preparing || m_stoppedWork.isRunning() || m_standingWork.isRunning();
    }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    // The rows of a summary shown whole, made ahead on a worker.
    struct PreparedRows;
    void showSummary(const SummarySnapshot& snapshot);
    void applySummary(const SummarySnapshot& snapshot, PreparedRows* prepared);
    void showSummaryLine();
    void describeWindow();
    void showProblem(const QString& words);
    void filterChanged();
    void thresholdChanged();
    // The Stopped line, worked out on a worker from the summary shown: it walks every learner.
    void findStopped();
    void findStanding();
    void tabChanged();
    // Fits the tables' columns to their rows: every table when the rows are new, else those
    // short enough to measure at once; the one in view now, the others when shown.
    void fitColumns(bool rowsAreNew);
    // Sorts the Runs table as its header says, or leaves its rows in file order.
    void sortRuns(bool sorted);
    void sortChoiceChanged();
    void sortIndicatorChanged();
    void exportCsv();
    void print();
    void printLearnerReport();
    // Opens the learner's view (a tab of its own) with store run `run` chosen (-1: latest).
    void openLearner(const QString& key, const QString& name, int run);
    void openQuestion(int slot);
    void openClassList();
    void saveClassList();
    // Asks of each name near one on the class list whether to tie it to that name, then saves
    // the list with the ties made.
    void tieNames();
    // Asks which name on the class list the learner of the current Learners row is, when they
    // are not on it, and saves the list with their spelling tied to it.
    void tieCurrentLearner();
    // The learner of the current Learners row, when the class list does not hold them.
    const LearnerSummary* learnerNotOnList() const;
    // Saves `list` as the class list with the ties made, to be read back.
    void saveTies(const ClassList& list);
    void openProblems();
    void exportAnswersCsv();
    // What the class list says of the learners (their rows anew when it changed).
    void showStanding(bool listChanged);
    void updateViews();
    void updateViewInSight();
    QString resultsPath() const;
    SummaryFilter currentFilter() const;
    QTableView* visibleTable() const;

    runtime::Services& m_services;
    SummaryReader* m_reader = nullptr;
    SummaryExports* m_exports = nullptr;
    runtime::OffThread* m_worker = nullptr;
    bool m_preparing = false;                        // rows are being made for a summary
    std::vector<SummarySnapshot> m_waitingSummaries; // came meanwhile, to be shown in order
    qsizetype m_rowsMadeHereAtMost = 50000;
    // What the tables and views show: the reader's last summary, which no read changes.
    SummarySnapshot m_snapshot;
    bool m_opened = false;
    bool m_datesFollowData = true;
    bool m_showingProblem = false; // the top line says why the file cannot be summed up

    QLabel* m_summaryLine = nullptr;
    QLabel* m_needsHelpLine = nullptr;
    QLabel* m_standingLine = nullptr;
    QLabel* m_stoppedLine = nullptr;
    QSpinBox* m_stoppedDays = nullptr;
    LatestWork m_stoppedWork;
    LatestWork m_standingWork;
    bool m_anyoneStopped = false; // the Stopped line names a learner
    QDate m_stoppedOn;            // the clock's day the Stopped line counts back from
    QPushButton* m_tieNames = nullptr;
    QAction* m_tieLearner = nullptr;
    QList<NotOnList> m_nearMatches; // named on the standing line, with a list name they are near
    QPushButton* m_problemsButton = nullptr;
    ClassListRead m_classList;
    bool m_classListSaved = false; // until the list saved is read back
    QProgressBar* m_progress = nullptr;
    DayBox* m_from = nullptr;
    DayBox* m_to = nullptr;
    QLabel* m_dayRefused = nullptr;
    QLineEdit* m_learnerFilter = nullptr;
    QSpinBox* m_threshold = nullptr;
    QComboBox* m_sortBy = nullptr;
    ViewTabs* m_tabs = nullptr;
    QTableView* m_learnersTable = nullptr;
    QTableView* m_questionsTable = nullptr;
    QTableView* m_runsTable = nullptr;
    QTableView* m_mixupsTable = nullptr;
    MixupsChart* m_mixupsChart = nullptr;
    SummaryCharts* m_charts = nullptr;
    LearnerView* m_learnerView = nullptr;
    QuestionView* m_questionView = nullptr;
    ClassListView* m_classListView = nullptr;
    QWidget* m_problemsView = nullptr;
    QPlainTextEdit* m_problemsText = nullptr;
    QSet<QTableView*> m_unfittedTables; // whose columns are to fit their rows when shown
    QPushButton* m_exportCsv = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_refresh = nullptr;
    LearnersModel* m_learners = nullptr;
    QuestionsModel* m_questions = nullptr;
    RunsModel* m_runs = nullptr;
    MixupsModel* m_mixups = nullptr;
    ScoreBandsModel* m_bands = nullptr;
};

} // namespace summary
