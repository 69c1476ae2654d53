// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/error.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace runtime {

class PinnedFolder;

// The lock that reaches every computer using a shared folder: a file beside the locked
// file, named after it in lower case with ".lock" added ("731.dat.lock", which no case rule
// takes for "731.DAT"). Creating it with O_CREAT | O_EXCL is decided by the folder's own
// server (SMB, NFSv3 and later, SFTP), so only one program anywhere holds it. It holds the
// host, the process and the time it was taken (for people to read; no program goes by
// them), and is removed as soon as the work under it is done, however that ended.
//
// Its age is told by the server's clock alone: the lock file's time stamp against that of
// a file just made in the same folder, so that no computer's clock, however wrong, counts.
// The holder writes the lock file again every few seconds while it holds it (the server
// dates each write), so a lock file not written for longer than the stale age was left by a
// program that ended without removing it (a computer switched off mid-append), and one
// dated more than the stale age ahead of the server was never dated by it. Either is
// broken by renaming it to a name of this program's own and checking that the file renamed
// is the one found stale (the same inode, size and time stamp); a fresh lock renamed by
// mistake (another program broke the stale one first and took the lock) is put back, and
// nothing else is. Waiting programs never open another's lock file, so that the holder
// never removes a file that is open elsewhere on its mount.
class LockFile
{
public:
    struct Options
    {
        // When waiting for the lock ends.
        std::chrono::steady_clock::time_point deadline;
        std::chrono::seconds staleAge{30};
        // Lets the time between two tries pass; empty: the thread sleeps.
        std::function<void(std::chrono::milliseconds)> pause;
        // How often the holder writes the lock file again; well below staleAge.
        std::chrono::milliseconds refreshEvery{5000};
    };

    // The lock file's name for a file named `fileName`.
    static QString nameFor(const QString& fileName);

    // Takes the lock for `fileName` in `folder`, waiting until options.deadline. Throws
    // runtime::FileError naming `filePath` ("another program kept it locked.", or why the lock
    // file could not be made); LockNameTaken when something that is no lock file stands at
    // the lock file's name.
    LockFile(const PinnedFolder& folder, const QString& fileName, const QString& filePath,
             const Options& options);
    // Removes the lock file if it is still this program's, after closing it.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // True while the lock file in the folder is still the one this program made.
    bool stillHeld() const;

private:
    bool tryTake();
    bool breakIfStale(std::chrono::seconds staleAge);
    std::optional<std::chrono::seconds> serverNow();
    void refreshUntilReleased(std::chrono::milliseconds every);

    int m_folder;
    QByteArray m_name;
    QString m_filePath;
    QByteArray m_contents;
    int m_fd = -1;
    int m_refusals = 0;
    // The server's time (seconds since the epoch) when this computer's steady clock read
    // m_probedAt; taken once per wait, from a file made for it.
    std::optional<std::chrono::seconds> m_serverTime;
    std::chrono::steady_clock::time_point m_probedAt;

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_releasing = false;
    std::thread m_refresher;
};

// Something that is no lock file stands at the lock file's name (a link, a folder, a pipe):
// no program removes it by itself, so no program can lock the file until someone does.
class LockNameTaken : public FileError
{
public:
    LockNameTaken(const FileError& error, QString lockName)
        : FileError(error), m_lockName(std::move(lockName))
    {}
    // The lock file's name, e.g. "731.dat.lock".
    const QString& lockName() const noexcept { return m_lockName; }

private:
    QString m_lockName;
};

} // namespace runtime
