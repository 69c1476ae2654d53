// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/linereader.h"

#include "runtime/core/filereasons.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runtime {

namespace {

using filereasons::readFailure;
using filereasons::readReason;

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

qint64 characterStarts(QByteArrayView bytes)
{
    qint64 count = 0;
    for (const char c : bytes)
        count += isContinuation(c) ? 0 : 1;
    return count;
}

#if defined(__SSE2__)
// The sum of the sixteen byte counters in `counters`.
qint64 sumBytes(__m128i counters)
{
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return qint64(_mm_cvtsi128_si32(sums)) + qint64(_mm_extract_epi16(sums, 4));
}
#endif

// The line ends in `bytes`, whose last byte is not a CR (so every CR's next byte is there).
qint64 countLineEnds(const char* bytes, qint64 size)
{
    qint64 lfs = 0;
    qint64 loneCrs = 0;
    qint64 i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time; a CR's next byte is one further on, so the loop stops while
    // the byte after its sixteen is still in `bytes`.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (i + 17 <= size) {
        __m128i lfCounts = _mm_setzero_si128();
        __m128i loneCrCounts = _mm_setzero_si128();
        // Byte counters overflow after 255 rounds.
        for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
            const __m128i loneCr =
                _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
            lfCounts = _mm_sub_epi8(lfCounts, _mm_cmpeq_epi8(here, lf));
            loneCrCounts = _mm_sub_epi8(loneCrCounts, loneCr);
        }
        lfs += sumBytes(lfCounts);
        loneCrs += sumBytes(loneCrCounts);
    }
#endif
    for (; i < size; ++i) {
        if (bytes[i] == '\n')
            ++lfs;
        else if (bytes[i] == '\r' && bytes[i + 1] != '\n')
            ++loneCrs;
    }
    return lfs + loneCrs;
}

// Index of the last CR or LF in `bytes`, or -1.
qint64 lastLineEndByte(const char* bytes, qint64 size)
{
    const auto indexOf = [bytes](const void* found) {
        return found ? static_cast<const char*>(found) - bytes : qint64(-1);
    };
    return std::max(indexOf(::memrchr(bytes, '\n', static_cast<size_t>(size))),
                    indexOf(::memrchr(bytes, '\r', static_cast<size_t>(size))));
}

} // namespace

LineReader::LineReader(const QString& path, qint64 startOffset, qint64 maxLineBytes,
                       qint64 readChunkBytes)
    : m_path(path), m_file(path), m_maxLineBytes(std::max<qint64>(maxLineBytes, 0))
{
    m_sizeAtOpen = m_file.sizeAtOpen();
    m_end = m_sizeAtOpen;
    m_position = std::clamp<qint64>(startOffset, 0, m_sizeAtOpen);
    m_bufferOffset = m_position;
    // Two bytes at least: a CR kept back to see whether an LF follows, and room to read.
    m_buffer.resize(std::max<qint64>(readChunkBytes, 2));
}

LineReader::~LineReader() = default;

qint64 LineReader::skipLinesBefore(qint64 offset, ReadLine* lastSkipped)
{
    offset = std::min(offset, m_end);
    qint64 skipped = 0;
    // Whole chunks of bytes before offset - 1 are counted at once: a line end there ends
    // before `offset`, so another line starts before it. A CR at a chunk's end is left to
    // the next chunk, which shows whether an LF pairs with it.
    qint64 lineStart = m_position;
    for (qint64 scan = m_position;;) {
        const qint64 limit = std::min<qint64>(scan + m_buffer.size(), offset - 1);
        if (limit <= scan || (m_stopped && m_stopped()))
            break;
        const qint64 count = m_file.readAt(m_buffer.data(), limit - scan, scan);
        if (count < 0)
            throw readFailure(m_path, readReason(errno));
        qint64 counted = count;
        if (counted > 0 && m_buffer.at(counted - 1) == '\r')
            --counted;
        if (counted == 0)
            break;
        skipped += countLineEnds(m_buffer.constData(), counted);
        if (const qint64 last = lastLineEndByte(m_buffer.constData(), counted); last >= 0)
            lineStart = scan + last + 1;
        scan += counted;
    }
    rewind(lineStart);
    // The rest, up to the first line start at or after `offset`, line by line.
    ReadLine line;
    while (m_position < offset && next(line)) {
        ++skipped;
        if (lastSkipped)
            *lastSkipped = line;
    }
    return skipped;
}

void LineReader::rewind(qint64 offset)
{
    m_position = std::clamp<qint64>(offset, 0, m_end);
    m_bufferOffset = m_position;
    m_length = m_index = 0;
    m_nextCr = m_nextLf = -1;
}

qint64 LineReader::indexOf(qint64& cached, char wanted)
{
    // Each of CR and LF is looked for once and the place kept until passed, so a file with
    // only one kind of line end is not searched to the buffer's end for the other per line.
    if (cached < m_index) {
        const char* const data = m_buffer.constData();
        const void* found =
            std::memchr(data + m_index, wanted, static_cast<size_t>(m_length - m_index));
        cached = found ? static_cast<const char*>(found) - data : m_length;
    }
    return cached;
}

bool LineReader::readMore()
{
    const qint64 from = m_bufferOffset + m_length;
    const qint64 room =
        std::min<qint64>(static_cast<qint64>(m_buffer.size()) - m_length, m_end - from);
    if (room <= 0 || (m_stopped && m_stopped())) {
        m_end = from;
        return false;
    }
    const qint64 count = m_file.readAt(m_buffer.data() + m_length, room, from);
    if (count < 0)
        throw readFailure(m_path, readReason(errno));
    if (count == 0) {
        // The file has shrunk: its new end is the end of the read.
        m_end = from;
        return false;
    }
    m_length += count;
    m_nextCr = m_nextLf = -1;
    return true;
}

void LineReader::keep(QByteArrayView bytes)
{
    const qint64 room = m_maxLineBytes - m_line.size();
    const qint64 taken = std::min<qint64>(std::max<qint64>(room, 0), bytes.size());
    m_line.append(bytes.first(taken));
    if (taken == bytes.size())
        return;
    if (m_omitted == 0)
        m_firstOmitted = bytes[taken];
    const QByteArrayView rest = bytes.sliced(taken);
    m_omitted += rest.size();
    m_omittedStarts += characterStarts(rest);
}

// The line runs on past the buffer: keeps what the buffer holds of it and empties the
// buffer for the next chunk. A short part stays in the buffer, moved to its front; a long
// one goes to m_line, all but a last CR, which stays to be paired with an LF.
void LineReader::keepUnfinished(bool& copied)
{
    char* const data = m_buffer.data();
    const qint64 part = m_length - m_index;
    qint64 left = part;
    if (!copied && part <= m_buffer.size() / 2) {
        std::memmove(data, data + m_index, static_cast<size_t>(part));
    } else {
        left = data[m_length - 1] == '\r' ? 1 : 0;
        keep(QByteArrayView(data + m_index, part - left));
        copied = true;
        if (left)
            data[0] = '\r';
    }
    m_bufferOffset += m_length - left;
    m_length = left;
    m_index = 0;
    m_nextCr = m_nextLf = -1;
}

void LineReader::finish(ReadLine& line, qint64 start, qint64 lineEnd, qint64 next, bool copied,
                        bool terminated)
{
    const QByteArrayView last(m_buffer.constData() + m_index, lineEnd - m_index);
    QByteArrayView kept;
    if (copied) {
        keep(last);
        kept = m_line;
    } else {
        kept = last;
        if (kept.size() > m_maxLineBytes) {
            const QByteArrayView rest = kept.sliced(m_maxLineBytes);
            m_firstOmitted = rest[0];
            m_omitted = rest.size();
            m_omittedStarts = characterStarts(rest);
            kept = kept.first(m_maxLineBytes);
        }
    }
    // A cut inside a character moves back to its start, so the kept part decodes whole.
    if (m_omitted > 0) {
        qint64 cut = kept.size();
        char atCut = m_firstOmitted;
        for (int step = 0; step < 3 && cut > 0 && isContinuation(atCut); ++step) {
            atCut = kept[--cut];
            ++m_omitted;
            m_omittedStarts += isContinuation(atCut) ? 0 : 1;
        }
        kept = kept.first(cut);
    }
    line.bytes = kept;
    line.offset = start;
    line.endOffset = m_bufferOffset + next;
    line.omittedBytes = m_omitted;
    line.omittedCharacterStarts = m_omittedStarts;
    line.terminated = terminated;
    m_index = next;
    m_position = line.endOffset;
}

bool LineReader::next(ReadLine& line)
{
    if (!m_line.isEmpty())
        m_line.resize(0);
    m_omitted = m_omittedStarts = 0;
    bool copied = false;
    if (m_index >= m_length) {
        m_bufferOffset += m_length;
        m_length = m_index = 0;
        if (!readMore())
            return false;
    }
    const qint64 start = m_bufferOffset + m_index;
    for (;;) {
        const qint64 cr = indexOf(m_nextCr, '\r');
        const qint64 lf = indexOf(m_nextLf, '\n');
        const qint64 lineEnd = std::min(cr, lf);
        if (lineEnd < m_length) {
            if (lineEnd == lf) {
                finish(line, start, lineEnd, lineEnd + 1, copied, true);
                return true;
            }
            if (lineEnd + 1 < m_length) {
                const bool crLf = m_buffer.at(lineEnd + 1) == '\n';
                finish(line, start, lineEnd, lineEnd + (crLf ? 2 : 1), copied, true);
                return true;
            }
            if (!moreInFile()) {
                finish(line, start, lineEnd, lineEnd + 1, copied, true);
                return true;
            }
            // A CR at the end of the buffer: whether it pairs with an LF shows in the next chunk.
        } else if (!moreInFile()) {
            finish(line, start, m_length, m_length, copied, false);
            return true;
        }
        keepUnfinished(copied);
        readMore();
    }
}

} // namespace runtime
