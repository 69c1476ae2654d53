// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints how the class summary copes with results files of 12 and 200 MB of a class of 30
// (or the sizes named on the command line, in MB, each with the number of learners after a
// colon: 200:20000): the time from the Class Summary click until the
// summary is shown, the longest time the window does not answer meanwhile, the reading
// throughput beside `wc -l` on the same file, the time a learner's parent page takes to typeset,
// the peak memory above the launcher's idle, the work an appended entry costs, the longest time the
// window does not answer while a question's view fills, and a Refresh's peak memory against the
// memory settled before it. Each size runs in a child process of its own, so that its peak memory
// is its own.
//   class_summary_benchmark [MB[:learners] ...]     (runs on the offscreen platform unless one is
//   set)

#include "classentries.h"
#include "launcher/core/allocatorpolicy.h"
#include "launcher/core/identity.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "responsiveness.h"
#include "runtime/forms/forms.h"
#include "runtime/testing/recordingservices.h"
#include "summary/core/classsummary.h"
#include "summary/core/resultsfollower.h"
#include "summary/core/summaryreader.h"
#include "summary/screens/classsummarywindow.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/questionview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

namespace {

constexpr int ClassLearners = 30;

// Runs `run` on until the file holds `bytes`; returns the number of runs written.
int writeClass(const QString& path, qint64 bytes, int learners)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    int runs = 0;
    while (file.size() < bytes)
        file.write(classEntry(runs++, learners));
    return runs;
}

// The process's resident size now, in MB.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Starts the peak resident size (VmHWM) afresh from the resident size now.
void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = SteadyClock::now();
    work();
    return msSince(start) / 1000.0;
}

// Enter on a table's first row, timed until the view it opens is filled (the window does
// this on the screen thread, so the time is also how long the window did not answer).
double enterOnFirstRow(QTabWidget* tabs, QTableView* table)
{
    tabs->setCurrentIndex(tabs->indexOf(table) >= 0 ? tabs->indexOf(table) : 0);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    const auto pressed = SteadyClock::now();
    QTest::keyClick(table, Qt::Key_Return);
    return msSince(pressed);
}

struct ViewTimes
{
    double runsTab = 0;
    double learner = 0;
    double runAnswers = 0;
    double question = 0;
    double questionLearners = 0;
    double questionStall = 0; // the longest the window did not answer while its view filled
    double learnerMixups = 0; // from Enter until the learner's mix-ups are read back
    double parentPage = 0;    // from Print until the page is laid out on A4
};

ViewTimes measureViews(summary::ClassSummaryWindow* window, QTabWidget* tabs,
                       runtime::RecordingServices& services)
{
    ViewTimes times;
    // The Runs tab: its runs are sorted as it comes into view.
    auto* runs = window->findChild<QTableView*>(QStringLiteral("Runs"));
    const auto switched = SteadyClock::now();
    tabs->setCurrentWidget(runs);
    runs->viewport()->repaint();
    times.runsTab = msSince(switched);
    tabs->setCurrentIndex(0);
    const auto entered = SteadyClock::now();
    times.learner =
        enterOnFirstRow(tabs, window->findChild<QTableView*>(QStringLiteral("Learners")));
    auto* learner = window->findChild<summary::LearnerView*>();
    while (learner->isReadingMixups())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.learnerMixups = msSince(entered);
    // The parent's page: made from the view, typeset, and laid out on A4 as a printer would.
    const qsizetype printedBefore = services.printedDocumentCopies.size();
    const auto printed = SteadyClock::now();
    learner->findChild<QPushButton*>(QStringLiteral("printLearnerReport"))->click();
    if (services.printedDocumentCopies.size() > printedBefore) {
        QTextDocument& page = *services.printedDocumentCopies.back();
        page.setPageSize(QPageSize(QPageSize::A4).sizePoints());
        page.pageCount();
    }
    times.parentPage = msSince(printed);
    auto* learnerRuns = learner->runsTable();
    const auto chosen = SteadyClock::now();
    learnerRuns->setCurrentIndex(learnerRuns->model()->index(0, 0));
    times.runAnswers = msSince(chosen);
    PingReceiver pings;
    std::atomic<bool> filling{true};
    std::thread pinger = startPinging(pings, filling);
    const auto pressed = SteadyClock::now();
    times.question =
        enterOnFirstRow(tabs, window->findChild<QTableView*>(QStringLiteral("Questions")));
    // Who gave each wrong answer is read back from the file on a worker meanwhile.
    const auto* question = window->findChild<summary::QuestionView*>();
    while (question->isReading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.questionLearners = msSince(pressed);
    question->learnersTable()->viewport()->repaint();
    answerFor(100);
    filling = false;
    pinger.join();
    QCoreApplication::processEvents();
    times.questionStall = pings.longest;
    return times;
}

int measureOne(qint64 megabytes, int learners)
{
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    const int runs = writeClass(path, megabytes * 1024 * 1024, learners);
    const double fileMegabytes = double(QFile(path).size()) / (1024 * 1024);

    runtime::RecordingServices services(launcher::programTitle());
    runtime::Forms forms(services);
    launcher::declareScreens(forms);
    auto* report = static_cast<launcher::ReportScreen*>(forms.show(QStringLiteral("Report731")));
    if (!QTest::qWaitForWindowExposed(report)) {
        std::fprintf(stderr, "the report screen was not shown\n");
        return 1;
    }
    QTest::qWait(200);
    const double idle = peakMegabytes();

    PingReceiver pings;
    std::atomic<bool> loading{true};
    std::thread pinger = startPinging(pings, loading);
    const auto clicked = SteadyClock::now();
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("cmdClassSummary")),
                      Qt::LeftButton);
    summary::ClassSummaryWindow* window = report->classSummary();
    auto* reader = window->findChild<summary::SummaryReader*>(QStringLiteral("summaryReader"));
    auto* learnersTable = window->findChild<QTableView*>(QStringLiteral("Learners"));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
    while (reader->isReading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    learnersTable->viewport()->repaint();
    const double shown = msSince(clicked);
    // A little longer, to catch any stall that follows.
    answerFor(300);
    loading = false;
    pinger.join();
    QCoreApplication::processEvents();
    const double longestStall = pings.longest;
    const ViewTimes views = measureViews(window, tabs, services);
    tabs->setCurrentIndex(0);

    // Appended entries, each read by itself as the window follows the file: first with the
    // Learners tab in view, then with the Charts tab, whose charts redraw, then with the
    // Mix-ups tab, whose table and chart follow the mix-ups. Each is timed
    // from its write until the reader has told its summary; the screen thread's work is
    // the longest time the window did not answer meanwhile.
    constexpr int Appends = 20;
    struct AppendCost
    {
        double total = 0;
        double worst = 0;
        double longestStall = 0;
        double medianStall = 0;
    };
    int appended = 0;
    const auto appendEntries = [&] {
        // What the window still had to do (a tab just shown) is not an entry's work.
        answerFor(300);
        AppendCost cost;
        std::vector<double> stalls; // the longest of each entry
        PingReceiver followPings;
        std::atomic<bool> following{true};
        std::thread followPinger = startPinging(followPings, following);
        for (int i = 0; i < Appends; ++i) {
            QSignalSpy ended(reader, &summary::SummaryReader::readEnded);
            const auto written = SteadyClock::now();
            QFile file(path);
            file.open(QIODevice::Append);
            file.write(classEntry(runs + appended++, learners));
            file.close();
            ended.wait(3000);
            const double ms = msSince(written);
            cost.total += ms;
            cost.worst = std::max(cost.worst, ms);
            // The window repaints what changed meanwhile: that is the entry's work too.
            answerFor(30);
            stalls.push_back(std::exchange(followPings.longest, 0.0));
        }
        following = false;
        followPinger.join();
        QCoreApplication::processEvents();
        std::sort(stalls.begin(), stalls.end());
        cost.longestStall = stalls.back();
        cost.medianStall = stalls[stalls.size() / 2];
        return cost;
    };
    const AppendCost learnersInView = appendEntries();
    tabs->setCurrentIndex(3);
    QCoreApplication::processEvents();
    const AppendCost chartsInView = appendEntries();
    tabs->setCurrentIndex(4);
    QCoreApplication::processEvents();
    const AppendCost mixupsInView = appendEntries();
    const int rows = window->findChild<QTableView*>(QStringLiteral("Runs"))->model()->rowCount();
    const double peak = peakMegabytes();

    // A class list saved beside the file: the Learners table takes its names (and a row for
    // each who never ran) on the screen thread.
    double classListStall = 0;
    {
        answerFor(300);
        PingReceiver listPings;
        std::atomic<bool> listing{true};
        std::thread listPinger = startPinging(listPings, listing);
        QFile list(folder.filePath(QStringLiteral("CLASS.TXT")));
        list.open(QIODevice::WriteOnly);
        for (int learner = 1; learner <= 32; ++learner)
            list.write(QByteArrayLiteral("Student ") + QByteArray::number(learner) + "\n");
        list.close();
        QSignalSpy ended(reader, &summary::SummaryReader::readEnded);
        reader->rescan();
        ended.wait(10000);
        answerFor(300);
        listing = false;
        listPinger.join();
        QCoreApplication::processEvents();
        classListStall = listPings.longest;
    }

    // Refresh after Refresh: the process should not keep growing. Each one's peak is set
    // against the size the window had settled at before it.
    constexpr int Refreshes = 25;
    auto* refresh = window->findChild<QPushButton*>(QStringLiteral("refresh"));
    double afterFirst = 0;
    const double settled = residentMegabytes();
    double refreshPeak = 0;
    std::vector<double> refreshRatios; // peak over settled, each above idle
    for (int i = 0; i < Refreshes; ++i) {
        const double settledBefore = residentMegabytes();
        resetPeakMemory();
        QSignalSpy ended(reader, &summary::SummaryReader::readEnded);
        refresh->click();
        ended.wait(60000);
        // The size it settles at: memory freed by the read is given back meanwhile. The peak
        // is taken after that too: the window makes its tables' rows on a worker once the read
        // has ended, and shows the new summary only then.
        QTest::qWait(300);
        const double peakNow = peakMegabytes();
        refreshRatios.push_back((peakNow - idle) / (settledBefore - idle));
        if (i == 0) {
            refreshPeak = peakNow;
            afterFirst = residentMegabytes();
        }
    }
    const double afterLast = residentMegabytes();

    // Reading alone, beside wc -l, both on the file as the cache holds it now.
    const auto countLines = [&path] {
        QProcess wc;
        wc.setStandardOutputFile(QProcess::nullDevice());
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        wc.waitForFinished(-1);
    };
    countLines();
    const double wcSeconds = secondsOf(countLines);
    std::size_t readRuns = 0;
    const double readSeconds = secondsOf([&] {
        summary::ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
        follower.readMore();
        readRuns = follower.store().runs().size();
    });

    std::printf("%8.1f MB file, %d runs of %d learners (%lld lines)\n", fileMegabytes, runs,
                learners, qint64(runs) * 75);
    std::printf("  summary shown after the click:        %8.1f ms\n", shown);
    std::printf("  longest time the window did not answer:%7.1f ms\n", longestStall);
    std::printf("  the Runs tab shown (its runs sorted):  %8.1f ms\n", views.runsTab);
    std::printf("  a learner's view opened (Enter):      %8.1f ms\n", views.learner);
    std::printf("  a run's answers shown:                %8.1f ms\n", views.runAnswers);
    std::printf("  the learner's mix-ups read back:      %8.1f ms after Enter (on a worker)\n",
                views.learnerMixups);
    std::printf("  the parent's page typeset:            %8.1f ms (Print until laid out on A4)\n",
                views.parentPage);
    std::printf("  a question's view opened (Enter):     %8.1f ms, its learners' answers read "
                "back after %.1f ms\n",
                views.question, views.questionLearners);
    std::printf("  longest time the window did not answer while a question's view filled: %.1f "
                "ms\n",
                views.questionStall);
    std::printf("  reading alone:                        %8.1f MB/s (%zu runs)\n",
                fileMegabytes / readSeconds, readRuns);
    std::printf("  wc -l on the same file:               %8.1f MB/s; reading is %.2f of it\n",
                fileMegabytes / wcSeconds, wcSeconds / readSeconds);
    std::printf("  peak memory above the launcher's idle:%7.1f MB (idle %.1f MB, peak %.1f MB)\n",
                peak - idle, idle, peak);
    for (const auto& [cost, tab] :
         {std::pair{learnersInView, "Learners"}, std::pair{chartsInView, "Charts"},
          std::pair{mixupsInView, "Mix-ups"}}) {
        std::printf("  an appended entry, from its write until shown: %6.2f ms on average, %.2f ms "
                    "at worst (the window did not answer for %.2f ms at most, %.2f ms for the "
                    "median entry), %s tab in view\n",
                    cost.total / Appends, cost.worst, cost.longestStall, cost.medianStall, tab);
    }
    std::printf("  the Runs table holds %d rows\n", rows);
    std::printf("  a class list saved: the window did not answer for %.1f ms at most\n",
                classListStall);
    std::printf("  resident after 1 Refresh %.1f MB, after %d: %.1f MB (%+.1f %%)\n", afterFirst,
                Refreshes, afterLast, 100.0 * (afterLast - afterFirst) / afterFirst);
    std::printf(
        "  a Refresh's peak above idle: %.1f MB, %.2f times the %.1f MB settled before it\n",
        refreshPeak - idle, (refreshPeak - idle) / (settled - idle), settled - idle);
    std::sort(refreshRatios.begin(), refreshRatios.end());
    std::printf("  each of the %d Refreshes against the memory settled before it: %.2f times for "
                "the median one, %.2f at most\n",
                Refreshes, refreshRatios[refreshRatios.size() / 2], refreshRatios.back());
    std::fflush(stdout);
    return rows == runs + appended ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--one") == 0) {
        launcher::setAllocatorPolicy(); // as the launcher's main sets it
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const QList<QByteArray> size = QByteArray(argv[2]).split(':');
        return measureOne(size.value(0).toLongLong(),
                          size.size() > 1 ? size.value(1).toInt() : ClassLearners);
    }
    QStringList sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]));
    if (sizes.isEmpty())
        sizes = {QStringLiteral("12"), QStringLiteral("200")};
    int failures = 0;
    for (const QString& size : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--one"), size});
        child.waitForFinished(-1);
        failures += child.exitCode() != 0;
    }
    return failures == 0 ? 0 : 1;
}
