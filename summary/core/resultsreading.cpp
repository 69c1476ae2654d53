// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsreading.h"

#include "drill/core/resultsformat.h"
#include "runtime/core/error.h"
#include "summary/core/resultsfingerprint.h"

#include <QThread>

#include <mutex>
#include <thread>

namespace summary {

const qint64 MaxLineBytes = qint64(sizeof(drill::results_format::CompletedByLabel)) +
                            3 * qint64(drill::MaxLearnerNameLength);

namespace {

constexpr int MaxParts = 8;

// Reads `part` (its begin and end set), telling `progressed` the bytes it read since it
// last did.
void readPart(ResultsPart& part, const QString& path, const ReadControl& control,
              const std::function<void(qint64)>& progressed)
{
    // Started one byte early, and that first line passed over: the part's first line is
    // the first that starts at or after its begin, whatever byte that falls on.
    runtime::LineReader lines(path, std::max<qint64>(0, part.begin - 1), MaxLineBytes);
    lines.setStopCheck(control.stopped);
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

} // namespace

std::vector<std::unique_ptr<ResultsPart>> readPartsSideBySide(const QString& path, qint64 from,
                                                              qint64 size, qint64 partBytes,
                                                              const ReadControl& control)
{
    const qint64 length = size - from;
    const int count = int(std::min<qint64>(
        std::min<qint64>(MaxParts, std::max(1, QThread::idealThreadCount())), length / partBytes));
    std::vector<std::unique_ptr<ResultsPart>> parts;
    if (count < 2)
        return parts;
    const qint64 step = length / count;
    for (int i = 0; i + 1 < count; ++i) {
        auto part = std::make_unique<ResultsPart>();
        part->begin = from + i * step;
        part->end = from + (i + 1) * step;
        parts.push_back(std::move(part));
    }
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
    // A thread of its own for each part: they all run whatever else is busy.
    std::vector<QString> failures(parts.size());
    std::vector<std::thread> running;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        running.emplace_back([&, i] {
            try {
                readPart(*parts[i], path, control, progressed);
            } catch (const runtime::Error& error) {
                failures[i] = error.message();
            } catch (const std::exception& error) {
                failures[i] = QString::fromLocal8Bit(error.what());
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    for (const QString& failure : failures) {
        if (!failure.isEmpty())
            throw runtime::Error(failure);
    }
    return parts;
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
