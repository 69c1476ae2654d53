// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace summary {

// The file as one stat() sees it: what tells a file left alone from one written to,
// replaced or given other permissions.
struct FileLook
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;  // of the inode (permissions), nanoseconds

    static FileLook of(const QString& path);
    friend bool operator==(const FileLook&, const FileLook&) = default;
};

// The bytes of the file at `path` before `end`, fingerprinted: its first, middle and last
// stretch. A rewrite in place, or another file copied over this one, changes them (a change
// elsewhere alone, of the same size, is not seen; an append never touches them). A file
// that cannot be read has a fingerprint unlike any taken of readable bytes.
quint64 fingerprintOf(const QString& path, qint64 end);
// The byte at `offset` of the file at `path`, or -1 when there is none.
int byteAt(const QString& path, qint64 offset);

} // namespace summary
