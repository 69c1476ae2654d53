// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsreading.h"

#include "drill/core/resultsformat.h"
#include "runtime/core/error.h"
#include "runtime/core/regularfile.h"
#include "summary/core/resultsfingerprint.h"

#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace summary {

const qint64 MaxLineBytes = qint64(sizeof(drill::results_format::CompletedByLabel)) +
                            3 * qint64(drill::MaxLearnerNameLength);

namespace {

// Threads that read parts side by side, at most.
constexpr int MaxReaders = 8;
// What a reader reads at a time: a part is a few megabytes, and every reader holds its own.
constexpr qint64 PartReadChunkBytes = 64 * 1024;

// Whether a line may start in [begin, end) of the file at `path`: whether a CR or LF
// stands in [begin - 1, end - 1). Looked at before a part's first line is passed over, which
// would otherwise read all of a file without line ends once for every part. When unsure
// (the file cannot be read here), true: the part's read then tells.
bool lineMayStartIn(const QString& path, qint64 begin, qint64 end)
{
    if (begin == 0)
        return true;
    const runtime::RegularFile file(path);
    QByteArray bytes(PartReadChunkBytes, Qt::Uninitialized);
    for (qint64 at = begin - 1; at < end - 1;) {
        const qint64 read =
            file.readAt(bytes.data(), std::min(PartReadChunkBytes, end - 1 - at), at);
        if (read <= 0)
            return read < 0;
        const QByteArrayView chunk(bytes.constData(), read);
        if (chunk.contains('\n') || chunk.contains('\r'))
            return true;
        at += read;
    }
    return false;
}

// Reads `part` (its begin and end set), telling `progressed` the bytes it read since it
// last did.
void readPart(ResultsPart& part, const QString& path, const std::function<bool()>& stopped,
              const std::function<void(qint64)>& progressed)
{
    if (!lineMayStartIn(path, part.begin, part.end)) {
        part.withinALine = true;
        progressed(part.end - part.begin);
        return;
    }
    // Started one byte early, and that first line passed over: the part's first line is
    // the first that starts at or after its begin, whatever byte that falls on.
    runtime::LineReader lines(path, std::max<qint64>(0, part.begin - 1), MaxLineBytes,
                              PartReadChunkBytes);
    lines.setStopCheck(stopped);
    drill::ResultsEntryReader reader;
    runtime::ReadLine line;
    if (part.begin > 0 && !lines.next(line))
        return;
    int sincePublished = 0;
    qint64 published = 0;
    part.resume = lines.position();
    while (lines.next(line)) {
        if ((!reader.inEntry() && line.offset >= part.end) || !line.terminated ||
            mayGoOn(line, lines.sizeAtOpen(), path)) {
            // Past the part, or the end of the file: the last part's reading takes it.
            part.resume = line.offset;
            break;
        }
        feedLine(reader, line, part.store, part.problems);
        if (reader.inEntry() && reader.entryStart() >= part.end) {
            part.resume = reader.entryStart(); // begun in the next part
            reader.reset();
            break;
        }
        part.resume = line.endOffset;
        if (++sincePublished == ProgressLines) {
            sincePublished = 0;
            const qint64 done = std::min(line.endOffset, part.end) - part.begin;
            progressed(done - published);
            published = done;
        }
    }
    if (reader.inEntry())
        part.openEntry = reader.entryStart();
    progressed(part.end - part.begin - published);
}

// The parts of one stretch as the readers and the taker share them: the readers claim
// parts in file order, up to a few ahead of the one the taker waits for.
class PartQueue
{
public:
    PartQueue(qint64 from, qint64 step, int count, int readAhead)
        : m_from(from), m_step(step), m_parts(std::size_t(count)), m_failures(std::size_t(count)),
          m_read(std::size_t(count), 0), m_readAhead(readAhead)
    {}

    // The next part to read, or -1 when there is none or the reading was given up.
    int claim()
    {
        std::unique_lock locker(m_lock);
        m_changed.wait(locker, [this] {
            return m_givenUp || m_next == int(m_parts.size()) || m_next < m_taken + m_readAhead;
        });
        if (m_givenUp || m_next == int(m_parts.size()))
            return -1;
        const int part = m_next++;
        m_parts[std::size_t(part)] = std::make_unique<ResultsPart>();
        m_parts[std::size_t(part)]->begin = m_from + part * m_step;
        m_parts[std::size_t(part)]->end = m_from + (part + 1) * m_step;
        return part;
    }
    ResultsPart& part(int part) { return *m_parts[std::size_t(part)]; }
    void read(int part, QString failure)
    {
        const std::lock_guard locker(m_lock);
        m_failures[std::size_t(part)] = std::move(failure);
        m_read[std::size_t(part)] = 1;
        m_changed.notify_all();
    }
    // Waits until part `part` is read; its failure, empty when it was read well.
    QString waitFor(int part)
    {
        std::unique_lock locker(m_lock);
        m_changed.wait(locker, [&] { return m_read[std::size_t(part)] != 0; });
        return m_failures[std::size_t(part)];
    }
    // Part `part` is taken: its memory goes, and a reader may claim one part more.
    void taken(int part)
    {
        std::unique_ptr<ResultsPart> done; // freed outside the lock
        const std::lock_guard locker(m_lock);
        done = std::move(m_parts[std::size_t(part)]);
        m_taken = part + 1;
        m_changed.notify_all();
    }
    void giveUp()
    {
        const std::lock_guard locker(m_lock);
        m_givenUp = true;
        m_changed.notify_all();
    }
    // Read by the readers' stop checks, without the lock.
    bool givenUp() const { return m_givenUp.load(std::memory_order_relaxed); }

private:
    const qint64 m_from;
    const qint64 m_step;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<ResultsPart>> m_parts;
    std::vector<QString> m_failures;
    std::vector<char> m_read;
    const int m_readAhead;
    int m_next = 0;
    int m_taken = 0;
    std::atomic<bool> m_givenUp{false};
};

} // namespace

bool readPartsSideBySide(const QString& path, qint64 from, qint64 size, qint64 partBytes,
                         const ReadControl& control, const PartTaker& take)
{
    const qint64 length = size - from;
    const qint64 count = length / std::max<qint64>(1, partBytes);
    if (count < 2)
        return false;
    const qint64 step = length / count;
    const int sideBySide = int(count - 1); // the last is the caller's
    const int readers =
        std::min({MaxReaders, std::max(1, QThread::idealThreadCount()), sideBySide});
    // No part is read further ahead of the one taken next than one a reader: the parts held
    // at a time are as few as keep every reader busy.
    PartQueue queue(from, step, sideBySide, readers);
    const auto stopped = [&control] { return control.stopped && control.stopped(); };
    const auto givenUpOrStopped = [&] { return queue.givenUp() || stopped(); };

    // The parts report the bytes each has read since it last did.
    std::mutex progressLock;
    qint64 done = from;
    const auto progressed = [&](qint64 more) {
        if (!control.progressed)
            return;
        const std::lock_guard locker(progressLock);
        done += more;
        control.progressed(done, size);
    };
    // Threads of their own: they all run whatever else is busy.
    std::vector<std::thread> running;
    running.reserve(std::size_t(readers));
    for (int i = 0; i < readers; ++i) {
        running.emplace_back([&] {
            for (int part = queue.claim(); part >= 0; part = queue.claim()) {
                QString failure;
                try {
                    readPart(queue.part(part), path, givenUpOrStopped, progressed);
                } catch (const runtime::Error& error) {
                    failure = error.message();
                } catch (const std::exception& error) {
                    failure = QString::fromLocal8Bit(error.what());
                }
                queue.read(part, std::move(failure));
            }
        });
    }
    // However the taking ends, the readers end first.
    const auto endReading = qScopeGuard([&] {
        queue.giveUp();
        for (std::thread& thread : running)
            thread.join();
    });
    for (int part = 0; part < sideBySide; ++part) {
        const QString failure = queue.waitFor(part);
        if (stopped())
            break;
        if (!failure.isEmpty())
            throw runtime::Error(failure);
        if (!take(queue.part(part)))
            break;
        queue.taken(part);
    }
    return true;
}

void feedLine(drill::ResultsEntryReader& reader, const runtime::ReadLine& line, ResultsStore& store,
              EntryProblems& problems)
{
    switch (reader.feed(line.bytes, line.offset)) {
    case drill::ResultsEntryReader::Fed::Entry:
        store.add(reader.entry(), reader.entryStart());
        break;
    case drill::ResultsEntryReader::Fed::Unreadable:
        problems.add(reader.problem());
        break;
    case drill::ResultsEntryReader::Fed::Nothing:
        break;
    }
}

bool mayGoOn(const runtime::ReadLine& line, qint64 end, const QString& path)
{
    const qint64 lineEnd = line.endOffset - line.offset - line.bytes.size() - line.omittedBytes;
    return line.endOffset == end && lineEnd == 1 && byteAt(path, end - 1) == '\r';
}

} // namespace summary
