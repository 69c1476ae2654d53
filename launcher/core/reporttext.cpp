// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/reporttext.h"

#include "runtime/core/error.h"
#include "runtime/core/text.h"
#include "runtime/core/textdecoding.h"

#include <QStringView>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <vector>

namespace launcher {

namespace {

// Text handed to the screen at a time, and how many pieces may wait for it: the memory the
// reading takes beside the box.
constexpr qsizetype PieceCharacters = 32 * 1024;
// The first piece is smaller, so that the first lines show as soon as can be.
constexpr qsizetype FirstPieceCharacters = 4 * 1024;
constexpr std::size_t WaitingPieces = 4;
// How far past the cut the start of a results entry is looked for, in lines: more than one
// entry of Wordmere 731.
constexpr qint64 EntrySearchLines = 200;
// The line with which every results entry of the suite's modules begins, after an empty line.
constexpr QByteArrayView EntryBeginLine = "--Begin Entry--";

enum class LineKind : unsigned char
{
    Other,
    Empty,
    EntryBegin,
};

LineKind kindOf(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return LineKind::Empty;
    return bytes == EntryBeginLine ? LineKind::EntryBegin : LineKind::Other;
}

} // namespace

ReportText::ReportText(const QString& path, QString lineBreak, ReportLimits limits)
    // Up to four bytes a character in UTF-8: enough bytes for the characters shown.
    : m_reader(path, 0, 4 * limits.lineCharacters), m_lineBreak(std::move(lineBreak)),
      m_limits(limits)
{
    m_reading = QtConcurrent::run([this](QPromise<int>& promise) { run(promise); });
}

ReportText::~ReportText()
{
    m_reading.cancel(); // wakes a suspended reading too
    m_reading.waitForFinished();
}

QString ReportText::omittedNote(qint64 omittedLines)
{
    if (omittedLines == 1)
        return QStringLiteral("(1 earlier line of this file is not shown here. The newest lines "
                              "follow.)");
    return QStringLiteral("(%1 earlier lines of this file are not shown here. The newest lines "
                          "follow.)")
        .arg(omittedLines);
}

QString ReportText::cutMarker(qint64 omittedCharacters)
{
    if (omittedCharacters == 1)
        return QStringLiteral(" ... (1 more character not shown)");
    return QStringLiteral(" ... (%1 more characters not shown)").arg(omittedCharacters);
}

QString ReportText::take()
{
    const QMutexLocker lock(&m_mutex);
    if (m_pieces.empty()) {
        if (m_reading.isFinished() && !m_faultTold) {
            m_faultTold = true;
            m_reading.waitForFinished(); // throws what the reading threw
        }
        return QString();
    }
    QString piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    // Under the lock, so that a reading that suspends itself for a full queue after this
    // is not missed: it suspends only while the queue is still full.
    if (m_reading.isSuspending() || m_reading.isSuspended())
        m_reading.resume();
    return piece;
}

bool ReportText::atEnd() const
{
    const QMutexLocker lock(&m_mutex);
    return m_reading.isFinished() && m_pieces.empty() && m_faultTold;
}

QString ReportText::rest()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_takingAll = true;
        m_reading.resume();
    }
    m_reading.waitForFinished();
    QString text;
    for (QString piece; !(piece = take()).isEmpty();)
        text += piece;
    return text;
}

void ReportText::run(QPromise<int>& promise)
{
    m_reader.setStopCheck([&promise] { return promise.isCanceled(); });
    try {
        produce(promise);
    } catch (const runtime::Error&) {
        // Reading failed part way: the lines before stand, as the screen shows them.
    }
}

// Where the kept part of a file over the limits starts: at the first line that starts past
// the byte limit's cut, or later so that no more than the line limit remain, then moved on
// to the start of a results entry (or failing that, past an empty line) if one is near.
ReportText::Kept ReportText::findKeptPart()
{
    const qint64 size = m_reader.sizeAtOpen();
    Kept kept;
    if (size <= m_limits.bytes && size <= m_limits.lines)
        return kept; // cannot be over either limit
    const qint64 cut = size - m_limits.bytes;
    runtime::ReadLine line;
    line.offset = -1;
    kept.omittedLines = m_reader.skipLinesBefore(cut, &line);
    const qint64 lastHeadLine = line.offset;
    const LineKind lastHeadKind = lastHeadLine >= 0 ? kindOf(line.bytes) : LineKind::Other;

    // The newest lines' starts and kinds, in a ring one longer than the line limit, so the
    // line before the first that may be kept is known too. No line is shorter than a byte.
    const qint64 tailBytes = size - m_reader.position();
    const auto ringSize =
        static_cast<std::size_t>(std::clamp<qint64>(m_limits.lines, 0, tailBytes) + 1);
    std::vector<qint64> offsets(ringSize);
    std::vector<LineKind> kinds(ringSize);
    qint64 count = 0;
    while (m_reader.next(line)) {
        offsets[count % ringSize] = line.offset;
        kinds[count % ringSize] = kindOf(line.bytes);
        ++count;
    }
    if (count == 0) {
        // No line starts past the cut: show the last one, cut, rather than nothing.
        if (lastHeadLine >= 0) {
            kept.offset = lastHeadLine;
            --kept.omittedLines;
        } else {
            kept.offset = size;
        }
        return kept;
    }
    const qint64 first = std::max<qint64>(0, count - m_limits.lines);
    const auto at = [&](qint64 index) { return index % qint64(ringSize); };
    qint64 start = first;
    if (cut > 0 || first > 0) {
        qint64 entry = -1;
        const LineKind before = first > 0 ? kinds[at(first - 1)] : lastHeadKind;
        qint64 afterEmpty = before == LineKind::Empty ? first : -1;
        const qint64 last = std::min(count - 1, first + EntrySearchLines);
        for (qint64 i = first; i < last && entry < 0; ++i) {
            if (kinds[at(i)] != LineKind::Empty)
                continue;
            if (kinds[at(i + 1)] == LineKind::EntryBegin)
                entry = i;
            else if (afterEmpty < 0)
                afterEmpty = i + 1;
        }
        start = entry >= 0 ? entry : afterEmpty >= 0 ? afterEmpty : first;
    }
    kept.offset = offsets[at(start)];
    kept.omittedLines += start;
    return kept;
}

QString ReportText::shownLine(const runtime::ReadLine& line) const
{
    QString text = runtime::decodeLine(line.bytes);
    qint64 left = 0;
    if (text.size() > m_limits.lineCharacters) {
        qsizetype cut = qsizetype(m_limits.lineCharacters);
        if (cut > 0 && text.at(cut - 1).isHighSurrogate())
            --cut; // never half a character
        left = runtime::characterCount(QStringView(text).sliced(cut));
        text.truncate(cut);
    }
    if (line.omittedBytes > 0)
        left += line.bytes.isValidUtf8() ? line.omittedCharacterStarts : line.omittedBytes;
    if (left > 0)
        text += cutMarker(left);
    return text;
}

void ReportText::produce(QPromise<int>& promise)
{
    const Kept kept = findKeptPart();
    m_reader.rewind(kept.offset);
    QString piece;
    if (kept.omittedLines > 0)
        piece = omittedNote(kept.omittedLines) + m_lineBreak;
    runtime::ReadLine line;
    qsizetype pieceSize = FirstPieceCharacters;
    for (qint64 shown = 0; shown < m_limits.lines && m_reader.next(line); ++shown) {
        piece += shownLine(line);
        piece += m_lineBreak;
        if (piece.size() >= pieceSize) {
            push(std::exchange(piece, QString()), promise);
            pieceSize = PieceCharacters;
        }
    }
    if (!piece.isEmpty())
        push(std::move(piece), promise);
}

void ReportText::push(QString piece, QPromise<int>& promise)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_pieces.push_back(std::move(piece));
        if (m_pieces.size() >= WaitingPieces && !m_takingAll)
            promise.future().suspend();
        promise.addResult(m_made++);
    }
    promise.suspendIfRequested();
}

} // namespace launcher
