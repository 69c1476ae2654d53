// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/summaryreader.h"

#include "drill/core/resultsfile.h"
#include "runtime/core/error.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <malloc.h>

namespace launcher {

namespace {

// How often the file is looked at besides the file system's word, which a network folder
// may never give, and which a rewrite in place or a change of permissions may not give.
constexpr int LookMilliseconds = 2000;
// The file system's word comes in bursts: one look after the burst.
constexpr int ChangeSettleMilliseconds = 10;
// A read that lasts longer than this tells its progress.
constexpr int ProgressDelayMilliseconds = 100;

// A read allocates and frees blocks of many megabytes (the runs, the parts' stores, the
// models' rows). glibc raises its mmap threshold to the size of the first such block freed,
// after which they come from the heaps and stay there, so the process would grow at each
// Refresh. A fixed threshold keeps every large block mapped on its own: freed, it goes back
// to the system. Process-wide, set once, by the first reader.
void keepLargeBlocksMapped()
{
    static const bool set = [] { return mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1; }();
    static_cast<void>(set);
}

} // namespace

// One read of the file. While it runs on a worker, the worker alone uses the follower and
// the accumulator; the screen thread takes the outcome once it has ended.
struct SummaryReader::ReadJob
{
    std::shared_ptr<ResultsFollower> follower;
    // The summary so far, carried from read to read while the filter and the store hold.
    std::shared_ptr<SummaryAccumulator> accumulator;
    int accumulatorGeneration = -1;
    SummaryFilter filter;
    bool fromScratch = false;
    bool mustTell = false; // the outcome is told even when the figures are the same
    int unreadableBefore = 0;

    ResultsFollower::Outcome outcome = ResultsFollower::Outcome::Read;
    QString failure; // empty when the read went well
    bool changed = false;
    bool afresh = false; // summed up from the first run
    int unreadable = 0;
    std::vector<drill::EntryProblem> problems;

    void run(const ReadControl& control)
    {
        if (fromScratch)
            follower->restart();
        try {
            outcome = follower->readMore(control);
        } catch (const runtime::Error& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        const bool goesOn = accumulator && accumulator->filter() == filter &&
                            accumulatorGeneration == follower->generation();
        if (!goesOn) {
            accumulator = std::make_shared<SummaryAccumulator>(filter);
            accumulatorGeneration = follower->generation();
        }
        const std::size_t seenBefore = accumulator->runsSeen();
        accumulator->addNewRuns(follower->store(), [this, &control](std::span<const int> runs,
                                                                    const WrongAnswerTaker& take) {
            follower->readWrongAnswers(runs, take, control);
        });
        unreadable = follower->unreadableEntries();
        problems = follower->problems(); // at most EntryProblems::MaxKept + 1
        changed = mustTell || !goesOn || accumulator->runsSeen() != seenBefore ||
                  unreadable != unreadableBefore;
        if (changed && failure.isEmpty())
            accumulator->summary(follower->store());
        afresh = fromScratch || !goesOn;
    }
};

SummaryReader::SummaryReader(const QDir& folder, QString fileName, QObject* parent, ReadSizes sizes)
    : SummaryReader(runtime::PinnedFolder(folder.absolutePath()), std::move(fileName), parent,
                    sizes)
{}

// The follower reads through the pinned folder (pinnedPath()), never through its path, where
// an empty mount point may stand.
SummaryReader::SummaryReader(runtime::PinnedFolder folder, QString fileName, QObject* parent,
                             ReadSizes sizes)
    : QObject(parent), m_sizes(sizes), m_folder(std::move(folder)),
      m_follower(std::make_shared<ResultsFollower>(QDir(m_folder.pinnedPath()), std::move(fileName),
                                                   sizes.partBytes))
{
    keepLargeBlocksMapped();
    m_watcher = new QFutureWatcher<void>(this);
    connect(m_watcher, &QFutureWatcher<void>::finished, this, &SummaryReader::readFinished);
    connect(m_watcher, &QFutureWatcher<void>::progressValueChanged, this, [this](int value) {
        if (m_readClock.elapsed() >= ProgressDelayMilliseconds)
            Q_EMIT progressChanged(value);
    });

    m_fileWatcher = new QFileSystemWatcher(this);
    m_changeTimer = new QTimer(this);
    m_changeTimer->setSingleShot(true);
    m_changeTimer->setInterval(ChangeSettleMilliseconds);
    connect(m_changeTimer, &QTimer::timeout, this, &SummaryReader::look);
    connect(m_fileWatcher, &QFileSystemWatcher::fileChanged, m_changeTimer,
            qOverload<>(&QTimer::start));
    connect(m_fileWatcher, &QFileSystemWatcher::directoryChanged, m_changeTimer,
            qOverload<>(&QTimer::start));
    m_lookTimer = new QTimer(this);
    m_lookTimer->setInterval(LookMilliseconds);
    connect(m_lookTimer, &QTimer::timeout, this, &SummaryReader::lookClosely);
}

SummaryReader::~SummaryReader()
{
    if (m_job) {
        m_watcher->cancel();
        m_watcher->waitForFinished();
    }
}

void SummaryReader::follow()
{
    m_following = true;
    m_lookTimer->start();
    if (!m_started) {
        m_started = true;
        read(true);
    } else {
        look();
    }
}

void SummaryReader::pause()
{
    m_following = false;
    m_lookTimer->stop();
    m_changeTimer->stop();
}

void SummaryReader::refresh()
{
    m_started = true;
    read(true);
}

void SummaryReader::setFilter(const SummaryFilter& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    if (m_started)
        read(false);
}

// One stat() tells whether the file is as the last read found it; a failed read is tried
// again whatever it tells.
void SummaryReader::look()
{
    if (!m_following || !m_started)
        return;
    if (m_job) {
        m_readAgain = true;
        return;
    }
    if (!m_lastFailed && FileLook::of(m_follower->path()) == m_follower->lastLook())
        return;
    read(false);
}

void SummaryReader::lookClosely()
{
    if (m_following)
        read(false);
}

// False, once said, while the pinned folder is gone; the looks go on and find it back.
bool SummaryReader::folderReachable()
{
    if (!m_folder.repin()) {
        m_lastFailed = true;
        if (!std::exchange(m_folderGone, true))
            Q_EMIT problem(
                QStringLiteral("%1 could not be read: %2")
                    .arg(fileName(), QString::fromLatin1(drill::FolderUnreachableReason)));
        return false;
    }
    return true;
}

void SummaryReader::read(bool fromScratch)
{
    if (!m_started)
        return;
    if (!m_job && !folderReachable())
        return;
    // Back at its place, it may be another folder (a share mounted anew): read from the start.
    fromScratch = std::exchange(m_folderGone, false) || fromScratch;
    if (m_job) {
        m_readAgain = true;
        m_readFromScratch = m_readFromScratch || fromScratch;
        if (fromScratch)
            m_watcher->cancel(); // its outcome is of no use now
        return;
    }
    m_readClock.start();
    m_job = std::make_shared<ReadJob>();
    m_job->follower = m_follower;
    m_job->accumulator = m_accumulator;
    m_job->accumulatorGeneration = m_accumulatorGeneration;
    m_job->filter = m_filter;
    m_job->fromScratch = fromScratch;
    m_job->mustTell = fromScratch || m_lastFailed;
    m_job->unreadableBefore = m_unreadable;
    // A few appended entries summed up into the figures shown are read here at once.
    const qint64 pending =
        fromScratch ? -1 : m_follower->pendingBytes(FileLook::of(m_follower->path()));
    if (pending >= 0 && pending <= m_sizes.readHereBytes && m_accumulator &&
        m_accumulator->filter() == m_filter &&
        m_accumulatorGeneration == m_follower->generation()) {
        const std::shared_ptr<ReadJob> job = std::exchange(m_job, nullptr);
        job->run({});
        finish(*job);
        return;
    }
    const std::shared_ptr<ReadJob> job = m_job;
    m_watcher->setFuture(QtConcurrent::run([job](QPromise<void>& promise) {
        promise.setProgressRange(0, 1000);
        job->run({.stopped = [&promise] { return promise.isCanceled(); },
                  .progressed =
                      [&promise](qint64 done, qint64 total) {
                          promise.setProgressValue(total > 0 ? int(1000 * done / total) : 0);
                      }});
    }));
}

void SummaryReader::readFinished()
{
    const std::shared_ptr<ReadJob> job = std::exchange(m_job, nullptr);
    if (job)
        finish(*job);
}

void SummaryReader::finish(ReadJob& job)
{
    m_accumulator = job.accumulator;
    m_accumulatorGeneration = job.accumulatorGeneration;
    m_unreadable = job.unreadable;
    m_problems = std::move(job.problems);
    // A read stopped early, or one whose filter is no longer wanted, is followed by one
    // that is; its figures are not shown.
    const bool stale = !(job.filter == m_filter) || (m_readAgain && m_readFromScratch);
    if (!job.failure.isEmpty()) {
        m_lastFailed = true;
        Q_EMIT problem(job.failure);
    } else {
        m_lastFailed = false;
        if (job.changed && !stale)
            Q_EMIT summaryChanged();
        if (job.outcome == ResultsFollower::Outcome::Missing && (job.changed || job.mustTell))
            Q_EMIT problem(QStringLiteral("No results yet: %1 is not in %2.")
                               .arg(fileName(), QDir::toNativeSeparators(folderPath())));
    }
    if (!(job.filter == m_filter))
        m_readAgain = true;
    watchFile();
    Q_EMIT readEnded();
    // A read from the start leaves much memory freed, by the parts and the lines on the
    // workers and by what the window showed before: it goes back to the system rather than
    // staying in the threads' arenas, off this thread.
    if (job.afresh)
        static_cast<void>(QtConcurrent::run([] { malloc_trim(0); }));
    if (m_readAgain) {
        m_readAgain = false;
        read(std::exchange(m_readFromScratch, false));
    }
}

const ClassSummary& SummaryReader::summary() const
{
    static const ClassSummary none;
    return m_accumulator ? m_accumulator->current() : none;
}

void SummaryReader::watchFile()
{
    const QString folder = m_follower->folder().path();
    if (!m_fileWatcher->directories().contains(folder))
        m_fileWatcher->addPath(folder);
    const QString path = m_follower->path();
    if (!m_fileWatcher->files().isEmpty() && m_fileWatcher->files() != QStringList{path})
        m_fileWatcher->removePaths(m_fileWatcher->files());
    if (m_fileWatcher->files().isEmpty() && QFileInfo::exists(path))
        m_fileWatcher->addPath(path);
}

} // namespace launcher
