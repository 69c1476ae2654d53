// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/regularfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace runtime {

// Longest line a LineReader keeps unless told otherwise; the rest of a longer line is
// skipped and counted.
constexpr qint64 DefaultMaxLineBytes = 64 * 1024;
// Bytes a LineReader reads at a time: its memory, whatever the file's size.
constexpr qint64 DefaultReadChunkBytes = 256 * 1024;
// One line as read, without its line end.
struct ReadLine
{
    // The line's bytes, cut to maxLineBytes (at the start of a UTF-8 character, so a cut
    // never leaves half a character); valid until the next call of next().
    QByteArrayView bytes;
    // File offset of the line's first byte.
    qint64 offset = 0;
    // File offset just past its line end (for an unterminated last line: past its last byte).
    qint64 endOffset = 0;
    // Bytes of this line beyond maxLineBytes, skipped and not in `bytes`.
    qint64 omittedBytes = 0;
    // Of the omitted bytes, those that start a character in UTF-8 (any byte but 0x80 to
    // 0xBF): the characters left out when the line is read as UTF-8.
    qint64 omittedCharacterStarts = 0;
    // False only for the last line of the read when no line end follows it.
    bool terminated = true;
};

// Reads a text file line by line, the one place where the suite splits text into lines:
// a line ends at CR LF, at LF or at a lone CR (a CR that is the very last byte read ends
// its line too). Memory stays at one read chunk plus one kept line, however large the
// file or its lines.
class LineReader
{
public:
    // Opens without blocking and refuses anything but a regular file: throws
    // runtime::FileError naming the file with a plain-words reason (missing, no permission,
    // a folder, a pipe, a device, ...). Reads from `startOffset` up to the size the file had
    // when it was opened: a file that grows meanwhile is read only to that size; one that
    // shrinks or vanishes stops cleanly at its new end. A `startOffset` inside a line makes
    // the rest of that line the first line.
    explicit LineReader(const QString& path, qint64 startOffset = 0,
                        qint64 maxLineBytes = DefaultMaxLineBytes,
                        qint64 readChunkBytes = DefaultReadChunkBytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Sets `line` to the next line and returns true, or returns false at the end. Throws
    // runtime::FileError on a read error; the lines returned before it stand.
    bool next(ReadLine& line);

    // The file's size when it was opened: where the read ends.
    qint64 sizeAtOpen() const { return m_sizeAtOpen; }
    // File offset just past the last line returned (the start offset before the first).
    qint64 position() const { return m_position; }

    // Passes over the lines that start before `offset` without returning them, far faster
    // than next() (whole chunks at a time); returns how many. The next line returned is the
    // first that starts at or after `offset`. `lastSkipped`, when given, is set to the last
    // line passed over, as next() would have given it (untouched when none is).
    qint64 skipLinesBefore(qint64 offset, ReadLine* lastSkipped = nullptr);

    // Reads on from `offset` (a line start met earlier, or any offset as for startOffset),
    // still up to the same end.
    void rewind(qint64 offset);

    // Asked before each read from the file (from the reading thread): when it answers true,
    // the read ends early and next() returns false. Empty (the default) for never.
    void setStopCheck(std::function<bool()> stopped) { m_stopped = std::move(stopped); }

private:
    qint64 indexOf(qint64& cached, char wanted);
    bool moreInFile() const { return m_bufferOffset + m_length < m_end; }
    bool readMore();
    void keepUnfinished(bool& copied);
    void keep(QByteArrayView bytes);
    void finish(ReadLine& line, qint64 start, qint64 lineEnd, qint64 next, bool copied,
                bool terminated);

    QString m_path;
    RegularFile m_file;
    qint64 m_sizeAtOpen = 0;
    qint64 m_end = 0; // where reading stops: the size at open, or an earlier end found
    qint64 m_maxLineBytes;
    qint64 m_position = 0;
    std::function<bool()> m_stopped;

    QByteArray m_buffer;       // one read chunk
    qint64 m_bufferOffset = 0; // file offset of m_buffer[0]
    qint64 m_length = 0;       // bytes of m_buffer filled
    qint64 m_index = 0;        // first byte of m_buffer not yet returned
    qint64 m_nextCr = -1;      // index of the next CR at or after m_index (m_length: none)
    qint64 m_nextLf = -1;

    QByteArray m_line; // a line that runs past the end of the buffer, cut to maxLineBytes
    qint64 m_omitted = 0;
    qint64 m_omittedStarts = 0;
    char m_firstOmitted = 0;
};

} // namespace runtime
