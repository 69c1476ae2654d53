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

struct AppendOptions
{
    // How long to wait for another program that is appending to the same file.
    std::chrono::milliseconds lockWait{10000};
    // A lock file older than this was left by a program that ended mid-append (LockFile).
    std::chrono::seconds staleLockAge{30};
    // Lets the time between two tries for the lock pass; empty: the thread sleeps. Appends
    // are made off the screen thread (Deliverer), so the screens never wait for them.
    std::function<void(std::chrono::milliseconds)> pause;
    // Runs once this append's bytes are written, before they are flushed: where, on a share
    // that keeps no lock, a writer that takes none could add bytes. Tests stand in for it.
    std::function<void()> afterWrite;
    // Not negative: the file's length when these bytes may have been written before (a write
    // that did not end in time). Under the locks, the file from there on is searched for
    // them, and when they are there nothing is written (AppendOutcome::AlreadyThere).
    qint64 presentAfter = -1;
    // Runs under the locks just before the bytes are written, with the file's length then;
    // false: nothing is written (AppendOutcome::Withdrawn). Runs on the appending thread.
    std::function<bool(qint64 length)> beforeWrite;
};

enum class AppendOutcome
{
    Appended,
    AlreadyThere,
    Withdrawn,
};

// Appends `bytes` to the file `name` in `folder` as one whole: under both locks (below), in
// one write, flushed to disk. Either every byte lands after the file's former end, or no
// part of `bytes` remains, or the reason says that the last entry may be incomplete.
// Earlier bytes are never changed, and neither are bytes another program appended: a
// failed append cuts the file back to its former length only while the file holds exactly
// the former bytes and the part of `bytes` written, and never once all of them were
// written. Creates a missing file (mode 0644 before the umask); a file created by a failed
// append stays, empty, since another program may already be waiting to append to it.
// Throws runtime::FileError with the file and the reason in plain words, e.g. "the disk is
// full."; FolderUnreachable when the pinned folder has gone (nothing is written then).
//
// The file is never written through a link: a symbolic link at `name` is refused ("it is a
// link ..."), whatever it leads to, while the folder itself may be reached through one.
//
// Every program that appends takes the same two locks, each waited for until
// options.lockWait has passed: an open-file-description write lock (F_OFD_SETLK) on the
// whole file, which excludes the programs of this computer and, on a share that passes
// locks on, of others; and the lock file beside it (LockFile), which excludes the programs
// of every computer that reaches the folder. Only a regular file is written to; a folder,
// FIFO or device in its place is refused. While the bytes are written, SIGXFSZ is ignored
// process-wide (so a file size limit fails the append instead of killing the program) and
// then given back its former disposition.
AppendOutcome appendWhole(const PinnedFolder& folder, const QString& name, const QByteArray& bytes,
                          const AppendOptions& options = {});

// The same for the file at `path`, in its folder as it is now.
AppendOutcome appendWhole(const QString& path, const QByteArray& bytes,
                          const AppendOptions& options = {});

// Replaces the file at `path` with `bytes`, whole or not at all (QSaveFile: a new file
// renamed over the old one). Throws runtime::FileError with the reason in plain words.
void replaceWhole(const QString& path, const QByteArray& bytes);

} // namespace runtime
