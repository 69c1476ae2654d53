// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/summaryreader.h"

#include "drill/core/resultsfile.h"
#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/freedmemory.h"
#include "summary/core/parallelreadback.h"

#include "runtime/core/offthread.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include <atomic>
#include <optional>

#include <sys/vfs.h>

namespace summary {

namespace {

// How often the file is rescanned besides the file system's word, which a network folder
// may never give, and which a rewrite in place or a change of permissions may not give.
constexpr int RescanMilliseconds = 2000;
// The file system's word comes in bursts: one look after the burst.
constexpr int ChangeSettleMilliseconds = 10;
// A read that lasts longer than this tells its progress, as often.
constexpr int ProgressDelayMilliseconds = 100;

// Whether the folder at `path` is on a network share (FUSE as sshfs mounts it, NFS, SMB):
// its changes are not told by the file system, and asking it to tell of them may wait on
// the share's server.
bool onNetworkShare(const QString& path)
{
    struct statfs system = {};
    if (::statfs(QFile::encodeName(path).constData(), &system) != 0)
        return true;
    switch (static_cast<unsigned long>(system.f_type)) {
    case 0x65735546: // FUSE
    case 0x6969:     // NFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x517B:     // SMB
        return true;
    }
    return false;
}

} // namespace

// One read of the file, on a worker. While it runs, the worker alone uses the follower, the
// accumulator and the pinned folder's repin(); the screen thread takes the outcome once it
// has ended.
struct SummaryReader::ReadJob
{
    std::shared_ptr<ResultsFollower> follower;
    // The summary so far, carried from read to read while the filter and the store hold.
    std::shared_ptr<SummaryAccumulator> accumulator;
    int accumulatorGeneration = -1;
    // The summary shown before: what a summary made anew gives alike is held in its memory.
    std::shared_ptr<const ClassSummary> before;
    runtime::PinnedFolder folder;
    SummaryFilter filter;
    ReadKind kind = ReadKind::IfChanged;
    bool folderWasGone = false;
    bool lastFailed = false;
    int unreadableBefore = 0;
    FileLook classListLook;
    bool classListRead = false; // read at least once before
    KeptRunsCounter keptRunsCounter;
    std::atomic<bool> stop{false};
    std::atomic<int> permille{0};

    bool unreachable = false;
    bool skipped = false; // the file was as the last read found it: nothing was read
    bool fromScratch = false;
    bool mustTell = false; // the outcome is told even when the figures are the same
    ResultsFollower::Outcome outcome = ResultsFollower::Outcome::Read;
    QString failure; // empty when the read went well
    bool changed = false;
    bool afresh = false; // summed up from the first run
    SummarySnapshot snapshot;
    QString path; // of the results file, by the name rule
    bool fileExists = false;
    bool watchable = false;                 // the folder tells of its changes
    std::optional<ClassListRead> classList; // read again, for it changed
    FileLook newClassListLook;
    std::optional<int> keptRuns;

    void run(const ReadControl& control)
    {
        if (!folder.repin()) {
            unreachable = true;
            return;
        }
        readClassList();
        // The spellings tied to the list's names decide who is who: new ones are a read from
        // the start. A list that cannot be read for a moment (being saved) keeps them.
        if (classList && classList->status != ClassListRead::Status::Unreadable &&
            !(classList->list.ties() == follower->ties())) {
            follower->setTies(classList->list.ties());
            kind = ReadKind::Afresh;
        }
        if (keptRunsCounter)
            keptRuns = keptRunsCounter(folder.path());
        // Back at its place, the folder may be another one (a share mounted anew): read from
        // the start.
        fromScratch = kind == ReadKind::Afresh || folderWasGone;
        mustTell = fromScratch || lastFailed;
        path = follower->path();
        if (kind == ReadKind::IfChanged && !mustTell) {
            const FileLook look = FileLook::of(path);
            if (look == follower->lastLook()) {
                skipped = true;
                fileExists = look.exists;
                return;
            }
        }
        read(control);
        fileExists = follower->lastLook().exists;
        watchable = !onNetworkShare(folder.pinnedPath());
    }

    void readClassList()
    {
        const QString path =
            runtime::resolveFileName(QDir(folder.pinnedPath()), QLatin1String(ClassListFileName));
        newClassListLook = FileLook::of(path);
        if (classListRead && newClassListLook == classListLook)
            return;
        classList = summary::readClassList(QDir(folder.pinnedPath()));
    }

    void read(const ReadControl& control)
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
            readWrongAnswersSideBySide(*follower, runs, take, control);
        });
        const int unreadable = follower->unreadableEntries();
        changed = mustTell || !goesOn || accumulator->runsSeen() != seenBefore ||
                  unreadable != unreadableBefore;
        afresh = fromScratch || !goesOn;
        if (!changed || !failure.isEmpty())
            return;
        // The snapshot is a copy: the accumulator and the follower go on from here on their
        // own, and copy the store before they add to it again.
        if (!goesOn && before)
            accumulator->shareAlike(*before);
        snapshot.summary =
            std::make_shared<const ClassSummary>(accumulator->summary(follower->store()));
        snapshot.store = follower->shareStore();
        snapshot.storeGeneration = follower->generation();
        snapshot.unreadableEntries = unreadable;
        snapshot.problems = follower->problems(); // at most EntryProblems::MaxKept + 1
        snapshot.resultsPath = follower->path();
    }
};

void releaseOnAWorker(SummarySnapshot&& snapshot, bool afresh)
{
    // Moved, never copied, onto the worker: the only hold on it goes there.
    runtime::OffThread::detach(
        [held = std::make_shared<SummarySnapshot>(std::move(snapshot)), afresh] {
            held->summary.reset();
            held->store.reset();
            if (afresh)
                runtime::freedMuchMemory();
        });
}

SummaryReader::SummaryReader(const QDir& folder, QString fileName, QObject* parent, ReadSizes sizes)
    : SummaryReader(runtime::PinnedFolder(folder.absolutePath()), std::move(fileName), parent,
                    sizes)
{}

// The follower reads through the pinned folder (pinnedPath()), never through its path, where
// an empty mount point may stand.
SummaryReader::SummaryReader(runtime::PinnedFolder folder, QString fileName, QObject* parent,
                             ReadSizes sizes)
    : QObject(parent), m_sizes(sizes), m_folder(std::move(folder)), m_fileName(fileName),
      m_follower(std::make_shared<ResultsFollower>(QDir(m_folder.pinnedPath()), std::move(fileName),
                                                   sizes.partBytes))
{
    m_worker = new runtime::OffThread(this);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(ProgressDelayMilliseconds);
    connect(m_progressTimer, &QTimer::timeout, this, &SummaryReader::tellProgress);

    m_fileWatcher = new QFileSystemWatcher(this);
    m_changeTimer = new QTimer(this);
    m_changeTimer->setSingleShot(true);
    m_changeTimer->setInterval(ChangeSettleMilliseconds);
    connect(m_changeTimer, &QTimer::timeout, this, &SummaryReader::checkForChange);
    connect(m_fileWatcher, &QFileSystemWatcher::fileChanged, m_changeTimer,
            qOverload<>(&QTimer::start));
    connect(m_fileWatcher, &QFileSystemWatcher::directoryChanged, m_changeTimer,
            qOverload<>(&QTimer::start));
    m_rescanTimer = new QTimer(this);
    m_rescanTimer->setInterval(RescanMilliseconds);
    connect(m_rescanTimer, &QTimer::timeout, this, &SummaryReader::rescan);
}

// A read holds all it uses, so it may outlive the reader: it is asked to stop and given a
// moment, but never waited for, since one held up by a share that does not answer would
// hold up the window's closing and the program's end.
SummaryReader::~SummaryReader()
{
    if (m_job) {
        m_job->stop = true;
        m_worker->waitForAll(std::chrono::milliseconds(200));
    }
}

void SummaryReader::tellProgress()
{
    const int permille = m_job ? m_job->permille.load() : -1;
    if (permille >= 0 && permille != std::exchange(m_progressTold, permille))
        Q_EMIT progressChanged(permille);
}

void SummaryReader::follow()
{
    m_following = true;
    m_rescanTimer->start();
    if (!m_started) {
        m_started = true;
        read(ReadKind::Afresh);
    } else {
        checkForChange();
    }
}

void SummaryReader::pause()
{
    m_following = false;
    m_rescanTimer->stop();
    m_changeTimer->stop();
}

void SummaryReader::refresh()
{
    m_started = true;
    read(ReadKind::Afresh);
}

void SummaryReader::setFilter(const SummaryFilter& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    if (m_started)
        read(ReadKind::Rescan);
}

void SummaryReader::checkForChange()
{
    if (m_following && m_started)
        read(ReadKind::IfChanged);
}

void SummaryReader::rescan()
{
    if (m_following)
        read(ReadKind::Rescan);
}

void SummaryReader::read(ReadKind kind)
{
    if (!m_started)
        return;
    if (m_job) {
        // One read at a time: the one asked for follows, the widest of those asked for.
        m_readAgain = true;
        m_againKind = std::max(m_againKind, kind);
        if (kind == ReadKind::Afresh)
            m_job->stop = true; // its outcome is of no use now
        return;
    }
    if (kind == ReadKind::Afresh && m_accumulator) {
        // Of no use to a read from the start: let go of now, on a worker, rather than held
        // beside the summary read anew.
        runtime::OffThread::detach([held = std::make_shared<std::shared_ptr<SummaryAccumulator>>(
                                        std::exchange(m_accumulator, nullptr))] { held->reset(); });
    }
    m_job = std::make_shared<ReadJob>();
    m_job->follower = m_follower;
    m_job->accumulator = m_accumulator;
    m_job->accumulatorGeneration = m_accumulatorGeneration;
    m_job->before = m_snapshot.summary;
    m_job->folder = m_folder;
    m_job->filter = m_filter;
    m_job->kind = kind;
    m_job->folderWasGone = m_folderGone;
    m_job->lastFailed = m_lastFailed;
    m_job->unreadableBefore = m_unreadable;
    m_job->classListLook = m_classListLook;
    m_job->classListRead = m_classListRead;
    m_job->keptRunsCounter = m_keptRunsCounter;
    m_progressTold = -1;
    m_progressTimer->start();
    const std::shared_ptr<ReadJob> job = m_job;
    m_worker->run(
        [job] {
            ReadJob& reading = *job;
            reading.run({.stopped = [&reading] { return reading.stop.load(); },
                         .progressed =
                             [&reading](qint64 done, qint64 total) {
                                 reading.permille = total > 0 ? int(1000 * done / total) : 0;
                             }});
        },
        [this, job] {
            m_progressTimer->stop();
            m_job = nullptr;
            finish(*job);
        });
}

void SummaryReader::finish(ReadJob& job)
{
    if (job.unreachable) {
        // Said once while the folder is gone; the rescans go on and find it back.
        m_lastFailed = true;
        if (!std::exchange(m_folderGone, true))
            Q_EMIT readFailed(
                QStringLiteral("%1 could not be read: %2")
                    .arg(m_fileName, QString::fromLatin1(drill::FolderUnreachableReason)));
    } else {
        m_folderGone = false;
        if (job.classList) {
            const bool listChanged = !m_classListRead ||
                                     job.classList->status != m_classList.status ||
                                     !(job.classList->list == m_classList.list) ||
                                     job.classList->reason != m_classList.reason;
            m_classList = *job.classList;
            m_classListRead = true;
            if (listChanged)
                Q_EMIT classListChanged(m_classList);
        }
        m_classListLook = job.newClassListLook;
        if (job.keptRuns && *job.keptRuns != m_keptRuns) {
            m_keptRuns = *job.keptRuns;
            Q_EMIT keptRunsChanged(m_keptRuns);
        }
    }
    if (!job.unreachable && !job.skipped) {
        m_accumulator = job.accumulator;
        m_accumulatorGeneration = job.accumulatorGeneration;
        // A read stopped early, or one whose filter is no longer wanted, is followed by one
        // that is; its figures are not shown.
        const bool stale =
            !(job.filter == m_filter) || (m_readAgain && m_againKind == ReadKind::Afresh);
        if (!job.failure.isEmpty()) {
            m_lastFailed = true;
            Q_EMIT readFailed(job.failure);
        } else {
            m_lastFailed = false;
            if (job.changed && !stale) {
                m_unreadable = job.snapshot.unreadableEntries;
                m_snapshot = std::move(job.snapshot);
                Q_EMIT summaryChanged(m_snapshot);
            }
            if (job.outcome == ResultsFollower::Outcome::Missing && (job.changed || job.mustTell))
                Q_EMIT readFailed(QStringLiteral("No results yet: %1 is not in %2.")
                                      .arg(m_fileName, QDir::toNativeSeparators(folderPath())));
        }
        if (!(job.filter == m_filter))
            m_readAgain = true;
        watchFile(job);
    }
    Q_EMIT readEnded();
    // A read from the start leaves much memory freed, by the parts and the lines on the
    // workers and by the summary before it.
    if (job.afresh)
        runtime::OffThread::detach(runtime::freedMuchMemory);
    if (m_readAgain) {
        m_readAgain = false;
        read(std::exchange(m_againKind, ReadKind::IfChanged));
    }
}

// The file system's word is asked for only where it cannot wait on a share's server: on a
// network share the rescans alone follow the file.
void SummaryReader::watchFile(const ReadJob& job)
{
    if (!job.watchable) {
        if (!m_fileWatcher->files().isEmpty())
            m_fileWatcher->removePaths(m_fileWatcher->files());
        if (!m_fileWatcher->directories().isEmpty())
            m_fileWatcher->removePaths(m_fileWatcher->directories());
        return;
    }
    const QString folder = m_folder.pinnedPath();
    if (!m_fileWatcher->directories().contains(folder))
        m_fileWatcher->addPath(folder);
    if (!m_fileWatcher->files().isEmpty() &&
        (!job.fileExists || m_fileWatcher->files() != QStringList{job.path}))
        m_fileWatcher->removePaths(m_fileWatcher->files());
    if (m_fileWatcher->files().isEmpty() && job.fileExists)
        m_fileWatcher->addPath(job.path);
}

} // namespace summary
