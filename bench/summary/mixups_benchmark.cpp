// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what the class summary's mix-ups cost on a district's file: counting them as the
// file is read, filling the list for the days chosen, and keeping it up as runs are appended.
// Usage: mixups_benchmark [FOLDER] (a temporary folder by default).

#include "benchmarkfolder.h"
#include "classentries.h"
#include "summary/core/classsummary.h"
#include "summary/core/parallelreadback.h"
#include "summary/core/resultsfollower.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <numeric>

using namespace summary;

namespace {

// Builds one generated results file, times each stage of summarising it, then appends entries one
// by one to time the incremental work. One follower serves every stage: its first read fills the
// store, and the later steps take their runs and wrong answers from it, so that read has to come
// first. The stages also share a single timer, restarted just before each measured step to keep
// preparation out of the figures.
constexpr int Learners = 20000;
constexpr qint64 FileBytes = 200LL * 1024 * 1024;
constexpr int Appended = 50;

double msSince(const QElapsedTimer& timer)
{
    // Dividing nanoseconds keeps the fraction that matters for short steps: 2,500,000 ns gives 2.5
    // ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

int measure(const BenchmarkFolder& folder)
{
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    int runs = 0;
    {
        // The inner scope closes the file, so buffered bytes are on disk before its size is
        // printed and the follower reads it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        // Stops at the first entry that reaches FileBytes, so the file may run over by part of one
        // entry. `runs` ends as the number of entries written and the index of the next one.
        for (qint64 written = 0; written < FileBytes; ++runs)
            written += file.write(classEntry(runs, Learners));
    }
    std::printf("%d runs of %d learners, %.1f MB\n", runs, Learners,
                double(QFile(path).size()) / (1024 * 1024));

    ResultsFollower follower(QDir(folder.filePath(QString())), QStringLiteral("731.DAT"));
    QElapsedTimer timer;
    timer.start();
    follower.readMore();
    std::printf("  the file read (mix-ups counted as it is):   %8.1f ms\n", msSince(timer));
    // Holds the follower by reference, so the same callback also serves the runs appended further
    // down.
    const auto readBack = [&follower](std::span<const int> some, const WrongAnswerTaker& take) {
        readWrongAnswersSideBySide(follower, some, take);
    };

    // What counting them costs the read: the same answers, fed to a tally alone.
    std::vector<std::array<int, 3>> answers;
    std::vector<int> every(follower.store().runs().size());
    std::iota(every.begin(), every.end(), 0);
    // Collected before the timer restarts, so the time printed for counting leaves out reading the
    // answers back.
    follower.readWrongAnswers(every, [&answers](int run, int slot, quint32 answer) {
        answers.push_back({run, slot, int(answer)});
    });
    timer.restart();
    MixupTally tally;
    for (const auto& [run, slot, answer] : answers)
        tally.add(follower.store(), run, follower.store().runs()[std::size_t(run)].learner, slot,
                  quint32(answer));
    std::printf("  of which counting the mix-ups:              %8.1f ms (%zu wrong answers)\n",
                msSince(timer), answers.size());
    timer.restart();
    const QList<Mixup> listed = tally.mixups();
    std::printf("  the list of %lld mix-ups made and sorted:   %8.2f ms\n",
                qlonglong(listed.size()), msSince(timer));

    timer.restart();
    const ClassSummary all = summarize(follower.store(), {}, readBack);
    std::printf("  the summary of every run, mix-ups included: %8.1f ms\n", msSince(timer));
    // The midpoint in time, not in number of runs: first and last at 1000 and 5000 ms give 3000,
    // whose date becomes the cut-off.
    const QDate middle =
        wallClockTime((wallClockMSecs(all.firstRun) + wallClockMSecs(all.lastRun)) / 2).date();
    for (const QDate from : {middle, all.firstRun.date()}) {
        timer.restart();
        const ClassSummary later = summarize(follower.store(), {.from = from}, readBack);
        std::printf("  the summary from %s (%d runs read back): %6.1f ms\n",
                    qPrintable(from.toString(Qt::ISODate)), later.runCount, msSince(timer));
    }
    timer.restart();
    const ClassSummary one =
        summarize(follower.store(), {.learnerText = QStringLiteral("Student 1234")}, readBack);
    std::printf("  the summary of one learner (%d runs):         %8.1f ms\n", one.runCount,
                msSince(timer));

    // Appended runs: the summary's own work for each, mix-ups included, on the reader's side.
    SummaryAccumulator accumulator;
    // Takes in the whole backlog untimed; otherwise the first appended run would be charged for
    // every run before it.
    accumulator.addNewRuns(follower.store(), readBack);
    accumulator.summary(follower.store());
    double total = 0;
    double longest = 0;
    for (int i = 0; i < Appended; ++i) {
        QFile file(path);
        if (!file.open(QIODevice::Append))
            return 1;
        // Numbering carries on from the first loop: after runs 0 to 999, the first one appended is
        // 1000.
        file.write(classEntry(runs + i, Learners));
        // Closing flushes the entry, so the readMore() that follows can find it.
        file.close();
        follower.readMore();
        // Restarted after readMore(), so only the accumulator's work is measured.
        timer.restart();
        accumulator.addNewRuns(follower.store(), readBack);
        accumulator.summary(follower.store());
        const double taken = msSince(timer);
        total += taken;
        longest = std::max(longest, taken);
    }
    std::printf("  an appended run summed up, mix-ups included: %7.2f ms on average, %.2f ms "
                "at most (%zu mix-ups)\n",
                total / Appended, longest, std::size_t(accumulator.current().mixups.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runInBenchmarkFolder(argc, argv, measure);
}
