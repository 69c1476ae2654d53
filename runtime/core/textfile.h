// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace runtime {

struct AppendOptions
{
    // How long to wait for another program that is appending to the same file.
    std::chrono::milliseconds lockWait{10000};
    // Lets the time between two tries for the lock pass; empty: the thread sleeps. A program
    // with screens passes waitAnsweringEvents, so that they stay painted meanwhile.
    std::function<void(std::chrono::milliseconds)> pause;
};

// Lets `duration` pass while the thread's event loop runs: screens repaint and the desktop's
// requests are answered, and the learner's input waits until afterwards.
void waitAnsweringEvents(std::chrono::milliseconds duration);

// Appends `bytes` to the file at `path` as one whole: under an exclusive lock on the
// file, in one write, flushed to disk. Either every byte lands after the file's former
// end, or the file is cut back to the length it had, so no part of `bytes` remains.
// Earlier bytes are never changed. Creates a missing file (mode 0644 before the umask);
// a file created by a failed append stays, empty, since another program may already
// be waiting to append to it. Throws runtime::FileError with the file and the reason in
// plain words, e.g. "the disk is full."
//
// Every program that appends takes the same lock: an open-file-description write lock
// (F_OFD_SETLK) on the whole file, polled until options.lockWait has passed. Only a
// regular file is written to; a folder, FIFO or device in its place is refused. While
// the bytes are written, SIGXFSZ is ignored process-wide (so a file size limit fails the
// append instead of killing the program) and then given back its former disposition.
void appendWhole(const QString& path, const QByteArray& bytes, const AppendOptions& options = {});

} // namespace runtime
