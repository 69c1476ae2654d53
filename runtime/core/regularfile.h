// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <chrono>

namespace runtime {

// How long a read refused by another computer's byte-range lock (EACCES or EAGAIN, as a
// share with mandatory locks answers during an append) is tried again before it fails.
constexpr std::chrono::milliseconds LockedReadRetryTime{1000};

// A regular file opened for reading, the one place the suite opens and reads one: never a
// device, a FIFO or a folder. Its type is looked at before the open, which does not block,
// and again on the open file, which may have been swapped meanwhile.
class RegularFile
{
public:
    // Throws runtime::FileError naming `path` with a plain-words reason (missing, no
    // permission, a folder, a pipe, a device, ...).
    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The file's size when it was opened.
    qint64 sizeAtOpen() const { return m_sizeAtOpen; }
    const QString& path() const { return m_path; }

    // Reads up to `size` bytes at `offset`: how many were read (0 at the end), or -1 with
    // errno set. Sees past the byte-range locks a share's server enforces (kernel cifs makes
    // them mandatory): a range locked by another computer's append answers EACCES or EAGAIN
    // until that append ends, a few milliseconds later, so it tries again for
    // LockedReadRetryTime.
    qint64 readAt(char* into, qint64 size, qint64 offset) const;
    // Reads all `size` bytes at `offset`; false unless all were there.
    bool readFully(char* into, qint64 size, qint64 offset) const;

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_sizeAtOpen = 0;
};

} // namespace runtime
