#include "launcher/core/resultsreader.h"

#include "runtime/core/error.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace launcher {

namespace {

constexpr qint64 BlockBytes = 1024 * 1024;

// Line ends in bytes[0, end): every LF, and every CR not followed by LF. A CR at `end - 1`
// counts as a line end; callers never cut between the CR and LF of one pair.
qint64 countLineEnds(const char* bytes, qint64 end)
{
    const char* const stop = bytes + end;
    qint64 count = std::count(bytes, stop, '\n');
    for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(p, '\r', stop - p)));
         ++p) {
        if (p + 1 == stop || p[1] != '\n')
            ++count;
    }
    return count;
}

// Drops the front of `kept` so that at most `capacity` bytes remain, at a line start when
// there is one in reach.
void trimFront(ResultsSnapshot& snapshot, qint64 capacity)
{
    QByteArray& kept = snapshot.bytes;
    const qint64 size = kept.size();
    if (size <= capacity)
        return;
    const char* data = kept.constData();
    const qint64 cut = size - capacity;
    // The smallest line start at or after `cut`; a CR in the last byte may still have its
    // LF to come, so it is not taken as a line end here.
    qint64 start = -1;
    for (qint64 i = std::max<qint64>(cut - 1, 0); i + 1 < size; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && data[i + 1] != '\n')) {
            start = i + 1;
            break;
        }
    }
    if (start >= 0) {
        snapshot.omittedLines += countLineEnds(data, start);
        snapshot.firstLineCut = false;
    } else {
        // One line longer than the capacity: keep its end, cut at a character start.
        start = cut;
        while (start < size && (static_cast<unsigned char>(data[start]) & 0xc0) == 0x80)
            ++start;
        snapshot.omittedLines += countLineEnds(data, start);
        snapshot.firstLineCut = true;
    }
    kept.remove(0, start);
}

// Drops a last line that has no line end: a failed read may have stopped inside it.
void dropUnfinishedLine(QByteArray& bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) != '\n' && bytes.at(end - 1) != '\r')
        --end;
    bytes.truncate(end);
}

} // namespace

ResultsSnapshot readNewestLines(QIODevice& device, qint64 capacity)
{
    capacity = std::max<qint64>(capacity, 1);
    ResultsSnapshot snapshot;
    const qint64 expected = device.isSequential() ? 0 : device.size() - device.pos();
    snapshot.bytes.reserve(qsizetype(std::min(expected, capacity + BlockBytes)));
    for (;;) {
        const qsizetype before = snapshot.bytes.size();
        snapshot.bytes.resize(before + BlockBytes);
        const qint64 got = device.read(snapshot.bytes.data() + before, BlockBytes);
        snapshot.bytes.resize(before + std::max<qint64>(got, 0));
        if (got < 0) {
            snapshot.complete = false;
            dropUnfinishedLine(snapshot.bytes);
            break;
        }
        if (got == 0)
            break;
        if (snapshot.bytes.size() > capacity + BlockBytes)
            trimFront(snapshot, capacity);
    }
    trimFront(snapshot, capacity);
    return snapshot;
}

ResultsSnapshot readNewestLines(const QString& path, qint64 capacity)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw runtime::Error(file.errorString());
    return readNewestLines(file, capacity);
}

} // namespace launcher
