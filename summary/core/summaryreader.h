// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/pinnedfolder.h"
#include "summary/core/classsummary.h"
#include "summary/core/resultsfollower.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>

#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace launcher {

// How much a SummaryReader reads where. Tests make the parts small to try split reads on
// small files.
struct ReadSizes
{
    qint64 partBytes = ResultsFollower::DefaultPartBytes;
    // Appended bytes read on the screen thread rather than by a worker: some twenty results
    // entries, read and summed up in well under a millisecond.
    qint64 readHereBytes = 64 * 1024;
};

// The class summary of one results file, kept up to date: the one owner of the file for
// the summary's window. It reads the file on a worker (a few appended entries at once on
// the calling thread, where waiting for a worker would cost more), follows it through the
// file system's word and a look every two seconds (network folders may never give that
// word), and alone decides whether the file changed. Whatever happens to the file, within
// two seconds summary() is what one read of its current bytes gives.
//
// Lives on the screen thread. store() and summary() may be read whenever no read is under
// way, in particular in a slot of summaryChanged().
class SummaryReader final : public QObject
{
    Q_OBJECT

public:
    // `fileName` is a bare name, found in `folder` by the report screens' name rule. The
    // file is read in the folder pinned: when that has gone (a share unmounted), problem()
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
    // Looks at the file now, as the file system's word makes it do: reads when stat()
    // tells of a change, or when the last read failed.
    void look();
    // Reads what changed whatever stat() tells, as the look every two seconds does: the
    // read checks the bytes read before and reads anew when they changed.
    void lookClosely();

    const SummaryFilter& filter() const { return m_filter; }
    bool isReading() const { return m_job != nullptr; }
    bool isFollowing() const { return m_following; }
    const ClassSummary& summary() const;
    const ResultsStore& store() const { return m_follower->store(); }
    int unreadableEntries() const { return m_unreadable; }
    // Where the unreadable entries are and why (ResultsFollower::problems()).
    const std::vector<drill::EntryProblem>& problems() const { return m_problems; }
    // The folder as the teacher knows it, by its path: for what is shown or suggested.
    QString folderPath() const { return m_folder.path(); }
    // The folder held since the start, for reading and writing files in it.
    const QDir& folder() const { return m_follower->folder(); }
    const QString& fileName() const { return m_follower->fileName(); }

Q_SIGNALS:
    // A read lasting longer than a moment: how far it has come, in thousandths.
    void progressChanged(int thousandths);
    // summary() and store() hold a new summary.
    void summaryChanged();
    // The file cannot be summed up, in plain words ("No results yet: ...", why it cannot
    // be read). What was shown before stays unless a summaryChanged() came with it.
    void problem(const QString& words);
    // A read has ended and its outcome was told.
    void readEnded();

private:
    struct ReadJob;

    void read(bool fromScratch);
    void readFinished();
    void finish(ReadJob& job);
    void watchFile();

    bool folderReachable();

    const ReadSizes m_sizes;
    runtime::PinnedFolder m_folder;
    bool m_folderGone = false;
    std::shared_ptr<ResultsFollower> m_follower;
    std::shared_ptr<SummaryAccumulator> m_accumulator;
    int m_accumulatorGeneration = -1;
    SummaryFilter m_filter;
    int m_unreadable = 0;
    std::vector<drill::EntryProblem> m_problems;
    bool m_following = false;
    bool m_started = false;
    bool m_lastFailed = false;
    bool m_readAgain = false;
    bool m_readFromScratch = false;
    std::shared_ptr<ReadJob> m_job;
    QFutureWatcher<void>* m_watcher = nullptr;
    QElapsedTimer m_readClock;
    QFileSystemWatcher* m_fileWatcher = nullptr;
    QTimer* m_changeTimer = nullptr;
    QTimer* m_lookTimer = nullptr;
};

} // namespace launcher
