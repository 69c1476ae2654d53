// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/resultsfollower.h"

#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/linereader.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace launcher {

namespace {

// How often the progress is published: every so many lines.
constexpr int ProgressLines = 8192;
// A read of more than this is shared out among worker threads, each reading one part.
constexpr qint64 PartBytes = 2 * 1024 * 1024;
constexpr int MaxParts = 8;

// Feeds one whole line to `reader`: an entry it ends goes into `store`, an unreadable one
// is counted.
void feedLine(drill::ResultsEntryReader& reader, const runtime::ReadLine& line, ResultsStore& store,
              int& unreadable)
{
    switch (reader.feed(line.bytes, line.offset)) {
    case drill::ResultsEntryReader::Fed::Entry:
        store.add(reader.entry());
        break;
    case drill::ResultsEntryReader::Fed::Unreadable:
        ++unreadable;
        break;
    case drill::ResultsEntryReader::Fed::Nothing:
        break;
    }
}

// One part of the file read on its own: the entries that begin in [begin, end), each read
// to its end even past `end`.
struct Part
{
    qint64 begin = 0;
    qint64 end = 0;
    ResultsStore store;
    int unreadable = 0;
    // Where an entry begins that the file ends inside (-1: none); nothing after it counts.
    qint64 openEntry = -1;
    std::atomic<qint64> done{0};
    QString failure; // why the part could not be read; empty when it could

    void readGuarded(const QString& path, const std::atomic_bool* stop, QSemaphore& ended)
    {
        try {
            read(path, stop);
        } catch (const runtime::Error& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        ended.release();
    }

    void read(const QString& path, const std::atomic_bool* stop)
    {
        runtime::LineReader lines(path, begin);
        lines.setStopFlag(stop);
        drill::ResultsEntryReader reader;
        runtime::ReadLine line;
        int sincePublished = 0;
        while (lines.next(line)) {
            if (!reader.inEntry() && line.offset >= end)
                break;
            if (!line.terminated) // the end of the file: the last part's reading takes it
                break;
            feedLine(reader, line, store, unreadable);
            if (reader.inEntry() && reader.entryStart() >= end) {
                reader.reset(); // begun in the next part
                break;
            }
            if (++sincePublished == ProgressLines) {
                sincePublished = 0;
                done.store(std::min(line.endOffset, end) - begin);
            }
        }
        if (reader.inEntry())
            openEntry = reader.entryStart();
        done.store(end - begin);
    }
};

} // namespace

ResultsFollower::ResultsFollower(QDir folder, QString fileName)
    : m_folder(std::move(folder)), m_fileName(std::move(fileName))
{}

void ResultsFollower::restart()
{
    ++m_generation;
    m_store.clear();
    m_reader.reset();
    m_path.clear();
    m_device = m_inode = 0;
    m_offset = 0;
    m_unreadable = 0;
    m_tornTail = false;
}

qint64 ResultsFollower::pendingBytes() const
{
    if (m_path.isEmpty())
        return -1;
    const QString path = runtime::resolveFileName(m_folder, m_fileName);
    struct stat status
    {
    };
    if (path != m_path || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        quint64(status.st_dev) != m_device || quint64(status.st_ino) != m_inode ||
        qint64(status.st_size) < m_offset)
        return -1;
    return qint64(status.st_size) - m_offset;
}

ResultsFollower::Outcome ResultsFollower::readMore(const std::atomic_bool* stop,
                                                   std::atomic<qint64>* bytesDone,
                                                   std::atomic<qint64>* bytesTotal)
{
    const QString path = runtime::resolveFileName(m_folder, m_fileName);
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT) {
        restart();
        return Outcome::Missing;
    }
    // Opened first: a file that cannot be read (a folder in its place, no permission) throws
    // here, and what was read before stays.
    const runtime::LineReader readable(path);
    // Another file in its place, or one that shrank: nothing read before still holds.
    if (path != m_path || quint64(status.st_dev) != m_device || quint64(status.st_ino) != m_inode ||
        qint64(status.st_size) < m_offset)
        restart();

    readParts(path, qint64(status.st_size), stop, bytesDone, bytesTotal);

    runtime::LineReader lines(path, m_offset);
    lines.setStopFlag(stop);
    m_path = path;
    m_device = quint64(status.st_dev);
    m_inode = quint64(status.st_ino);
    if (bytesTotal)
        bytesTotal->store(lines.sizeAtOpen());
    const qint64 partsDone = bytesDone ? bytesDone->load() : 0;

    m_reader.reset();
    m_tornTail = false;
    runtime::ReadLine line;
    int sincePublished = 0;
    while (lines.next(line)) {
        if (!line.terminated) {
            // The file ends inside this line; the rest of it may still be on its way.
            const bool wasInEntry = m_reader.inEntry();
            const qint64 start = wasInEntry ? m_reader.entryStart() : line.offset;
            if (wasInEntry &&
                m_reader.feed(line.bytes, line.offset) == drill::ResultsEntryReader::Fed::Entry) {
                m_store.add(m_reader.entry());
                m_offset = line.endOffset;
            } else {
                m_offset = start;
                m_tornTail = wasInEntry;
                m_reader.reset();
            }
            break;
        }
        feedLine(m_reader, line, m_store, m_unreadable);
        if (!m_reader.inEntry())
            m_offset = line.endOffset;
        if (bytesDone && ++sincePublished == ProgressLines) {
            sincePublished = 0;
            bytesDone->store(std::max(partsDone, line.endOffset));
        }
    }
    if (m_reader.inEntry()) {
        m_offset = m_reader.entryStart();
        m_tornTail = !(stop && stop->load());
        m_reader.reset();
    }
    if (bytesDone)
        bytesDone->store(lines.sizeAtOpen());
    return Outcome::Read;
}

// A long stretch to read is cut into parts, read side by side, all but the last: that one
// is read by readMore() as any read is, so a partial last entry is kept track of in one
// place. The parts' entries are added in file order, as if read one after another.
void ResultsFollower::readParts(const QString& path, qint64 size, const std::atomic_bool* stop,
                                std::atomic<qint64>* bytesDone, std::atomic<qint64>* bytesTotal)
{
    const qint64 length = size - m_offset;
    const int parts = int(std::min<qint64>(
        std::min<qint64>(MaxParts, std::max(1, QThread::idealThreadCount())), length / PartBytes));
    if (parts < 2)
        return;
    if (bytesTotal)
        bytesTotal->store(size);
    std::vector<std::unique_ptr<Part>> read;
    const qint64 step = length / parts;
    for (int i = 0; i + 1 < parts; ++i) {
        auto part = std::make_unique<Part>();
        part->begin = m_offset + i * step;
        part->end = m_offset + (i + 1) * step;
        read.push_back(std::move(part));
    }
    // A pool of the parts' own: the thread that waits for them may itself be one of the
    // shared pool's.
    QSemaphore ended;
    QThreadPool pool;
    pool.setMaxThreadCount(int(read.size()));
    for (const auto& part : read) {
        Part* reading = part.get();
        pool.start([reading, &path, stop, &ended] { reading->readGuarded(path, stop, ended); });
    }
    for (int left = int(read.size()); left > 0;) {
        if (ended.tryAcquire(1, 20))
            --left;
        qint64 done = 0;
        for (const auto& part : read)
            done += part->done.load();
        if (bytesDone)
            bytesDone->store(m_offset + done);
    }
    // Nothing is taken when a part failed: the read starts where it stood before.
    for (const auto& part : read) {
        if (!part->failure.isEmpty())
            throw runtime::Error(part->failure);
    }
    if (stop && stop->load())
        return;
    for (const auto& part : read) {
        m_store.append(part->store);
        m_unreadable += part->unreadable;
        if (part->openEntry >= 0) { // the file ended inside it: read it again from its start
            m_offset = part->openEntry;
            return;
        }
        m_offset = part->end;
    }
    if (bytesDone)
        bytesDone->store(m_offset);
}

} // namespace launcher
