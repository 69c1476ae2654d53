// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/summary/core/classsummary.h"
#include "launcher/summary/core/resultsfollower.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;

namespace runtime {
class Services;
}

namespace launcher {

class LearnersModel;
class QuestionsModel;
class RunsModel;
class ScoreBandsModel;
class SummaryCharts;
class SummaryTableModel;

// "Class Summary - Wordmere 731 Homonyms": the whole results file of module 731 summed up
// for a teacher, in tables and charts, filtered by days and learner. It follows the file:
// entries appended to it appear by themselves, read from where the last read ended. Files
// are read on a worker thread, so the window keeps answering while a large one is read.
class ClassSummaryWindow final : public QWidget
{
    Q_OBJECT

public:
    // `fileName` is a bare name, found in `folder` by the report screens' name rule.
    ClassSummaryWindow(runtime::Services& services, QDir folder, QString fileName,
                       QWidget* parent = nullptr);
    ~ClassSummaryWindow() override;

    // Shows the window and brings it to the front; the first time, reads the file.
    void open();
    // Reads the whole file again (Refresh, F5).
    void refresh();

    bool isReading() const { return m_reading; }
    // How long the last read took from its start until the tables showed it, and of that
    // the work on the screen thread (summing up and filling the tables), in nanoseconds.
    qint64 lastReadNanoseconds() const { return m_lastReadNs; }
    qint64 lastScreenWorkNanoseconds() const { return m_lastScreenWorkNs; }

    QLabel* summaryLineLabel() const { return m_summaryLine; }
    QTabWidget* tabs() const { return m_tabs; }
    QTableView* learnersTable() const { return m_learnersTable; }
    QTableView* questionsTable() const { return m_questionsTable; }
    QTableView* runsTable() const { return m_runsTable; }
    SummaryCharts* charts() const { return m_charts; }

Q_SIGNALS:
    // A read has ended and the window shows its outcome.
    void readEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct ReadJob;
    struct ReadResult;

    void buildControls();
    void readFile(bool fromScratch);
    void readFinished();
    void showSummary(const ClassSummary& summary);
    void filterChanged();
    void thresholdChanged();
    void tabChanged();
    void moveTab(int step);
    void sortChoiceChanged();
    void sortIndicatorChanged();
    void checkFile();
    void watchFile();
    void exportCsv();
    void print();
    SummaryFilter currentFilter() const;
    QTableView* visibleTable() const;

    runtime::Services& m_services;
    std::shared_ptr<ResultsFollower> m_follower;
    std::shared_ptr<SummaryAccumulator> m_accumulator;
    int m_accumulatorGeneration = -1;
    std::shared_ptr<ReadJob> m_job;
    QFutureWatcher<void>* m_watcher = nullptr;
    bool m_reading = false;
    bool m_readAgain = false;
    bool m_readFromScratch = false;
    bool m_opened = false;
    bool m_datesFollowData = true;
    bool m_settingDates = false;
    QString m_fileState; // size, time and inode of the file at the last look
    QElapsedTimer m_readClock;
    qint64 m_lastReadNs = 0;
    qint64 m_lastScreenWorkNs = 0;
    int m_unreadable = 0;

    QLabel* m_summaryLine = nullptr;
    QLabel* m_needsHelpLine = nullptr;
    QProgressBar* m_progress = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_learnerFilter = nullptr;
    QSpinBox* m_threshold = nullptr;
    QComboBox* m_sortBy = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableView* m_learnersTable = nullptr;
    QTableView* m_questionsTable = nullptr;
    QTableView* m_runsTable = nullptr;
    SummaryCharts* m_charts = nullptr;
    QPushButton* m_exportCsv = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_refresh = nullptr;
    LearnersModel* m_learners = nullptr;
    QuestionsModel* m_questions = nullptr;
    RunsModel* m_runs = nullptr;
    ScoreBandsModel* m_bands = nullptr;
    QFileSystemWatcher* m_fileWatcher = nullptr;
    QTimer* m_pollTimer = nullptr;
    QTimer* m_changeTimer = nullptr;
    QTimer* m_progressTimer = nullptr;
};

} // namespace launcher
