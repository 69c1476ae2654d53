// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/testfiles.h"

#include <QFile>

namespace runtime {

namespace {

// Writes and reads whole files for tests. Both writers go through put, which succeeds only when
// the open, the full-length write and the flush all do, stopping at the first failure.
bool put(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool writeFile(const QString& path, const QByteArray& bytes)
{
    return put(path, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

bool appendToFile(const QString& path, const QByteArray& bytes)
{
    return put(path, bytes, QIODevice::Append);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one give the same empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace runtime
