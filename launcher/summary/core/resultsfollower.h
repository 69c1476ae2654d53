// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsentryreader.h"
#include "launcher/summary/core/resultsstore.h"

#include <QDir>
#include <QString>

#include <atomic>

namespace launcher {

// Follows one results file for the class summary: the first read takes the whole file,
// each later one only what was appended since. A partial last entry is read again from its
// start once the file has grown; a file that shrank or was replaced is read afresh.
// Not thread-safe: one thread at a time uses it (the window hands it to a worker).
class ResultsFollower
{
public:
    enum class Outcome
    {
        Read,    // the store holds every readable entry of the file
        Missing, // there is no such file; the store is empty
    };

    // `fileName` is a bare name, found in `folder` by the report screens' name rule on
    // every read.
    ResultsFollower(QDir folder, QString fileName);

    // Reads what the file holds past the last read. Throws runtime::Error when the file
    // cannot be read; what was read before stays. `stop`, when set by another thread, ends
    // the read early (the next read goes on from there); `bytesDone` and `bytesTotal`, when
    // given, follow the read's progress.
    Outcome readMore(const std::atomic_bool* stop = nullptr,
                     std::atomic<qint64>* bytesDone = nullptr,
                     std::atomic<qint64>* bytesTotal = nullptr);
    // Forgets everything read, so the next read takes the whole file.
    void restart();
    // How many bytes the next readMore() would read past what was read before, or -1 when
    // it would start again (the file is missing, replaced or shrank) or nothing was read yet.
    qint64 pendingBytes() const;

    const ResultsStore& store() const { return m_store; }
    // Entries skipped as torn or malformed; an entry the file now ends inside counts too.
    int unreadableEntries() const { return m_unreadable + (m_tornTail ? 1 : 0); }
    // Counts the times the follower started again, so a summary of its store can tell
    // whether the store has only grown since.
    int generation() const { return m_generation; }
    // The offset the next read starts at.
    qint64 readOffset() const { return m_offset; }
    const QDir& folder() const { return m_folder; }
    const QString& fileName() const { return m_fileName; }

private:
    void readParts(const QString& path, qint64 size, const std::atomic_bool* stop,
                   std::atomic<qint64>* bytesDone, std::atomic<qint64>* bytesTotal);

    QDir m_folder;
    QString m_fileName;
    ResultsStore m_store;
    drill::ResultsEntryReader m_reader;
    QString m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_offset = 0;
    int m_unreadable = 0;
    bool m_tornTail = false;
    int m_generation = 0;
};

} // namespace launcher
