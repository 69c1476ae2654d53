// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/printpages.h"
#include "summary/core/answerscsv.h"
#include "summary/core/classlist.h"
#include "summary/core/summaryreader.h"

#include <QDir>
#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

class QAbstractItemModel;
class QTextDocument;

namespace runtime {
class OffThread;
class Services;
} // namespace runtime

namespace summary {

class LearnerView;
class QuestionView;

// "Wordmere 731 Homonyms", as the module's results entries name it.
QString summaryModuleTitle();
// "Class Summary - Wordmere 731 Homonyms"
QString classSummaryCaption();

// A chart on a printed page is drawn at this size.
inline constexpr QSize PrintedChartSize(720, 400);

// What the class summary's printout holds besides its tables.
struct SummaryPrintout
{
    QString folderPath;
    QString summaryLine;
    QString needsHelpLine;
    QString stoppedLine;  // empty when nobody who needs help has stopped
    QStringList standing; // the class list's lines: who never ran, who is not on it
    const QAbstractItemModel* learners = nullptr;  // as shown
    const QAbstractItemModel* questions = nullptr; // as shown
    QList<QImage> charts;                          // the scores, the questions, then the mix-ups
};

// The class summary's files and paper: Export CSV, Export answers CSV, Save class list and
// the printed reports, from the models and snapshots the window hands over. Every file is
// written on a worker, so a share that stops answering never stops the window; a failure is
// told in a message box once it is known. No write goes through a link (writeWholeFile()).
class SummaryExports final : public QObject
{
    Q_OBJECT

public:
    SummaryExports(runtime::Services& services, QObject* parent = nullptr);

    // Asks where, suggesting `suggested`, then saves `shown` as CSV, as it shows its rows.
    void exportTable(const QAbstractItemModel& shown, const QString& suggested);
    // Asks where, then saves the answers of the runs of `snapshot` in `order`.
    void exportAnswers(const SummarySnapshot& snapshot, RunOrder order, const QString& suggested);
    // Saves `list` as the class list of `folder`; `saved` is called once it is saved.
    void saveClassList(const QDir& folder, const ClassList& list, std::function<void()> saved);
    void printSummary(const SummaryPrintout& printout);
    // The learner's page for parents (typesetParentPage()), over the days `filter` chose.
    void printLearner(const LearnerView& view, const SummaryFilter& filter);
    // The question's view as shown: its heading and right answer, the answers given and who
    // gave the wrong ones.
    void printQuestion(const QuestionView& view, const QString& folderPath);
    // Asks where, then saves the same as CSV, the two tables one under the other.
    void exportQuestion(const QuestionView& view, const QString& suggested);
    // Files still being written.
    bool isWriting() const { return m_writing > 0; }

Q_SIGNALS:
    // A file has been written, or could not be.
    void writeEnded();

private:
    // Runs `write` on a worker: it returns why it failed, empty when it did not. Then, on
    // this thread, `done` follows a write that went well.
    void write(std::function<QString()> write, std::function<void()> done = {});
    // Prints through the services' print dialog; a failure is told in a message box.
    void print(const QList<runtime::PrintSection>& sections, const QString& what);
    void print(QTextDocument& document, const QString& what) { print({{&document}}, what); }

    runtime::Services& m_services;
    runtime::OffThread* m_worker = nullptr;
    int m_writing = 0;
};

} // namespace summary
