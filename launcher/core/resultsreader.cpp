#include "launcher/core/resultsreader.h"

#include "launcher/core/linecount.h"
#include "runtime/core/error.h"

#include <QFile>

#include <algorithm>

namespace launcher {

namespace {

constexpr qint64 BlockBytes = 1024 * 1024;

qint64 countLineEnds(const char* bytes, qint64 end)
{
    LineEndCounter counter;
    counter.feed(bytes, end);
    return counter.count();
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

// Counts the lines of the first `length` bytes of `device` without keeping them. Returns
// false when reading fails.
bool countHead(QIODevice& device, qint64 length, ResultsSnapshot& snapshot, bool& endsInLine,
               bool& endsWithCr)
{
    QByteArray block(qsizetype(std::min(length, 4 * BlockBytes)), Qt::Uninitialized);
    LineEndCounter counter;
    char last = '\n';
    while (length > 0) {
        const qint64 got = device.read(block.data(), std::min<qint64>(length, block.size()));
        if (got <= 0)
            return false;
        counter.feed(block.constData(), got);
        last = block.at(got - 1);
        length -= got;
    }
    snapshot.omittedLines = counter.count();
    endsWithCr = last == '\r';
    endsInLine = last != '\n' && last != '\r';
    return true;
}

// Drops the rest of a line whose start was counted with the head, and its line end.
void dropCountedLineRest(ResultsSnapshot& snapshot, bool endsInLine, bool endsWithCr)
{
    QByteArray& kept = snapshot.bytes;
    if (endsWithCr) {
        // The head's last CR and a LF here are one line end, already counted.
        if (kept.startsWith('\n'))
            kept.remove(0, 1);
        return;
    }
    if (!endsInLine)
        return;
    qsizetype end = 0;
    while (end < kept.size() && kept.at(end) != '\n' && kept.at(end) != '\r')
        ++end;
    if (end == kept.size()) {
        // One line longer than the capacity: keep its end, from a character start.
        snapshot.firstLineCut = true;
        qsizetype start = 0;
        while (start < kept.size() && (static_cast<unsigned char>(kept.at(start)) & 0xc0) == 0x80)
            ++start;
        kept.remove(0, start);
        return;
    }
    ++snapshot.omittedLines;
    ++end;
    if (kept.at(end - 1) == '\r' && end < kept.size() && kept.at(end) == '\n')
        ++end;
    kept.remove(0, end);
}

} // namespace

ResultsSnapshot readNewestLines(QIODevice& device, qint64 capacity)
{
    capacity = std::max<qint64>(capacity, 1);
    ResultsSnapshot snapshot;
    const qint64 expected = device.isSequential() ? 0 : device.size() - device.pos();

    // A file larger than the capacity: its front is only counted, never kept.
    bool endsInLine = false;
    bool endsWithCr = false;
    if (expected > capacity) {
        if (!countHead(device, expected - capacity, snapshot, endsInLine, endsWithCr)) {
            snapshot.complete = false;
            return snapshot;
        }
    }

    // The front is dropped only once the buffer holds twice the capacity, so each byte is
    // moved at most once however much the file grows while it is read.
    const qint64 trimAt = 2 * capacity + BlockBytes;
    snapshot.bytes.reserve(qsizetype(std::min(expected, capacity) + BlockBytes));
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
        if (snapshot.bytes.size() > trimAt) {
            dropCountedLineRest(snapshot, endsInLine, endsWithCr);
            endsInLine = endsWithCr = false;
            trimFront(snapshot, capacity);
        }
    }
    dropCountedLineRest(snapshot, endsInLine, endsWithCr);
    trimFront(snapshot, capacity);
    snapshot.bytes.squeeze();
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
