// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/pinnedfolder.h"
#include "summary/core/classlist.h"
#include "summary/core/classsummary.h"
#include "summary/core/resultsfollower.h"

#include <QDir>
#include <QObject>

#include <functional>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace runtime {
class OffThread;
} // namespace runtime

namespace summary {

// How much a SummaryReader reads at once. Tests make the parts small to try split reads on
// small files.
struct ReadSizes
{
    qint64 partBytes = ResultsFollower::DefaultPartBytes;
};

// What one read of the results file gave: a summary and the store it sums up. Neither ever
// changes once handed out, so a view keeps and reads them as long as it likes, on any thread;
// the reader's next read works on copies of its own.
struct SummarySnapshot
{
    std::shared_ptr<const ClassSummary> summary = std::make_shared<const ClassSummary>();
    std::shared_ptr<const ResultsStore> store = std::make_shared<const ResultsStore>();
    // Counts the stores read from the start: a summary that continues the one before it
    // (ClassSummary::continues) is of the same store generation.
    int storeGeneration = 0;
    int unreadableEntries = 0;
    // Where the unreadable entries are and why (ResultsFollower::problems()).
    std::vector<drill::EntryProblem> problems;
    // The results file as the name rule found it for this read.
    QString resultsPath;
};

// Lets a worker free `snapshot` when this was the last hold on it: a district's summary takes
// milliseconds to free, which a screen should not wait for. `afresh`: another store takes its
// place, so much memory is freed at once (runtime::freedMuchMemory()).
void releaseOnAWorker(SummarySnapshot&& snapshot, bool afresh);

// The class summary of one results file, kept up to date: the one owner of the file for
// the summary's window. Every call on the file happens on a worker, never on the calling
// thread, so a share that stops answering never stops the window: reading, the look for a
// change, the folder's reachability, the class list. It follows the file through the file
// system's word (local folders only) and a rescan every two seconds (network folders may
// never give that word), and alone decides whether the file changed. Whatever happens to
// the file, within two seconds the summary told is what one read of its current bytes gives.
//
// Lives on the screen thread; what it tells comes as snapshots (SummarySnapshot).
class SummaryReader final : public QObject
{
    Q_OBJECT

public:
    // `fileName` is a bare name, found in `folder` by the report screens' name rule. The
    // file is read in the folder pinned: when that has gone (a share unmounted), readFailed()
    // says so, and once it is back at its place the file is read again from its start.
    SummaryReader(runtime::PinnedFolder folder, QString fileName, QObject* parent = nullptr,
                  ReadSizes sizes = {});
    // The folder as it is now, pinned here.
    SummaryReader(const QDir& folder, QString fileName, QObject* parent = nullptr,
                  ReadSizes sizes = {});
    // Stops a read under way and waits for it.
    ~SummaryReader() override;

    // Reads the file (the first time, all of it) and follows it from then on.
    void follow();
    // Stops following (the window is hidden); follow() goes on from where it stood.
    void pause();
    // Reads the whole file again.
    void refresh();
    // Sums up the runs `filter` lets through; the summary follows when summed up.
    void setFilter(const SummaryFilter& filter);
    // Looks for a change, as the file system's word makes it do: reads when stat() tells of
    // one, or when the last read failed; reads the class list again when it changed.
    void checkForChange();
    // Reads what changed whatever stat() tells, as the rescan every two seconds does: the
    // read checks the bytes read before and reads anew when they changed.
    void rescan();

    const SummaryFilter& filter() const { return m_filter; }
    // A read (or a look for a change) is under way on a worker.
    bool isReading() const { return m_job != nullptr; }
    bool isFollowing() const { return m_following; }
    // The snapshot last told by summaryChanged() (an empty one before the first).
    const SummarySnapshot& snapshot() const { return m_snapshot; }
    const ClassSummary& summary() const { return *m_snapshot.summary; }
    const ResultsStore& store() const { return *m_snapshot.store; }
    int unreadableEntries() const { return m_snapshot.unreadableEntries; }
    const std::vector<drill::EntryProblem>& problems() const { return m_snapshot.problems; }
    // The class list as last read (Missing before the first read).
    const ClassListRead& classList() const { return m_classList; }
    // The folder as the teacher knows it, by its path: for what is shown or suggested.
    QString folderPath() const { return m_folder.path(); }
    // How many runs this computer keeps for a results folder (`folderPath`) that it could
    // not add to the file yet. Called on a worker at every read and look, so it may wait on
    // files; it must be safe to call from any thread.
    using KeptRunsCounter = std::function<int(const QString& folderPath)>;
    void setKeptRunsCounter(KeptRunsCounter counter) { m_keptRunsCounter = std::move(counter); }
    // As the counter last told; 0 without one.
    int keptRuns() const { return m_keptRuns; }
    // The folder held since the start, for reading and writing files in it on a worker.
    QDir folder() const { return QDir(m_folder.pinnedPath()); }
    const QString& fileName() const { return m_fileName; }

Q_SIGNALS:
    // A read lasting longer than a moment: how far it has come, in permille.
    void progressChanged(int permille);
    // A new summary.
    void summaryChanged(const summary::SummarySnapshot& snapshot);
    // The class list was read again and is not as it was.
    void classListChanged(const summary::ClassListRead& list);
    // The file cannot be summed up, in plain words ("No results yet: ...", why it cannot
    // be read). What was shown before stays unless a summaryChanged() came with it.
    void readFailed(const QString& words);
    // keptRuns() is not as it was.
    void keptRunsChanged(int keptRuns);
    // A read has ended and its outcome was told.
    void readEnded();

private:
    struct ReadJob;

    enum class ReadKind
    {
        IfChanged, // only when stat() tells of a change (or the last read failed)
        Rescan,    // whatever stat() tells
        Afresh,    // from the start
    };
    void read(ReadKind kind);
    void finish(ReadJob& job);
    void tellProgress();
    void watchFile(const ReadJob& job);

    const ReadSizes m_sizes;
    runtime::PinnedFolder m_folder;
    QString m_fileName;
    bool m_folderGone = false;
    std::shared_ptr<ResultsFollower> m_follower;
    std::shared_ptr<SummaryAccumulator> m_accumulator;
    int m_accumulatorGeneration = -1;
    SummaryFilter m_filter;
    SummarySnapshot m_snapshot;
    int m_unreadable = 0;
    ClassListRead m_classList;
    FileLook m_classListLook;
    bool m_classListRead = false;
    KeptRunsCounter m_keptRunsCounter;
    int m_keptRuns = 0;
    bool m_following = false;
    bool m_started = false;
    bool m_lastFailed = false;
    bool m_readAgain = false;
    ReadKind m_againKind = ReadKind::IfChanged;
    std::shared_ptr<ReadJob> m_job;
    runtime::OffThread* m_worker = nullptr;
    QTimer* m_progressTimer = nullptr;
    int m_progressTold = -1;
    QFileSystemWatcher* m_fileWatcher = nullptr;
    QTimer* m_changeTimer = nullptr;
    QTimer* m_rescanTimer = nullptr;
};

} // namespace summary
