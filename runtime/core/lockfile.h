// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace runtime {

class PinnedFolder;

// The lock that reaches every computer using a shared folder: a file beside the locked
// file, named after it in lower case with ".lock" added ("731.dat.lock", which no case rule
// takes for "731.DAT"). Creating it with O_CREAT | O_EXCL is decided by the folder's own
// server (SMB, NFSv3 and later, SFTP), so only one program anywhere holds it. It holds the
// host, the process and the time it was taken, and is removed as soon as the work under it
// is done, however that ended.
//
// A lock file older than the stale age was left by a program that ended without removing
// it (a computer switched off mid-append; an append takes milliseconds). Its age is taken
// both from the server's time stamp and from the time written in it, so that one clock
// that is wrong does not break a lock just taken. It is broken by
// renaming it to a name of this program's own and checking that the file renamed is the
// one found stale (the same inode and contents); a fresh lock renamed by mistake (another
// program broke the stale one first and took the lock) is put back, and nothing else is.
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
    };

    // The lock file's name for a file named `fileName`.
    static QString nameFor(const QString& fileName);

    // Takes the lock for `fileName` in `folder`, waiting until options.deadline. Throws
    // runtime::FileError naming `filePath` ("another program kept it locked.", or why the lock
    // file could not be made).
    LockFile(const PinnedFolder& folder, const QString& fileName, const QString& filePath,
             const Options& options);
    // Removes the lock file if it is still this program's.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // True while the lock file in the folder is still the one this program made.
    bool stillHeld() const;

private:
    bool tryTake();
    bool breakIfStale(std::chrono::seconds staleAge);

    int m_folder;
    QByteArray m_name;
    QString m_filePath;
    QByteArray m_contents;
    bool m_held = false;
    int m_refusals = 0;
};

} // namespace runtime
