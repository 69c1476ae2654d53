// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/reporttext.h"

#include "runtime/core/error.h"
#include "runtime/core/shareworkers.h"
#include "runtime/core/text.h"
#include "runtime/core/textdecoding.h"

#include <QMutex>
#include <QPromise>
#include <QStringView>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <deque>
#include <optional>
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

struct ReportText::Maker
{
    struct Kept
    {
        qint64 offset = 0;
        qint64 omittedLines = 0;
    };

    Maker(const QString& path, QString lineBreak, ReportLimits limits, QString heading)
        // Up to four bytes a character in UTF-8: enough bytes for the characters shown.
        : reader(std::in_place, path, 0, 4 * limits.lineCharacters),
          lineBreak(std::move(lineBreak)), limits(limits), heading(std::move(heading))
    {}

    void run(QPromise<int>& promise);
    Kept findKeptPart();
    void produce(QPromise<int>& promise);
    QString shownLine(const runtime::ReadLine& line) const;
    void push(QString piece, QPromise<int>& promise);

    // Closed by the worker once read, since a close, too, may wait for a share.
    std::optional<runtime::LineReader> reader;
    const QString lineBreak;
    const ReportLimits limits;
    const QString heading;

    QMutex mutex;
    std::deque<QString> pieces;
    int made = 0;
    bool takingAll = false; // rest() waits: no suspending
};

ReportText::ReportText(const QString& path, QString lineBreak, ReportLimits limits, QString heading)
    : m_maker(std::make_shared<Maker>(path, std::move(lineBreak), limits, std::move(heading)))
{
    m_reading =
        QtConcurrent::run(&runtime::shareWorkers(),
                          [maker = m_maker](QPromise<int>& promise) { maker->run(promise); });
}

ReportText::~ReportText()
{
    m_reading.cancel(); // wakes a suspended reading too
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
    const QMutexLocker lock(&m_maker->mutex);
    std::deque<QString>& pieces = m_maker->pieces;
    if (pieces.empty()) {
        if (m_reading.isFinished() && !m_faultTold) {
            m_faultTold = true;
            m_reading.waitForFinished(); // throws what the reading threw
        }
        return QString();
    }
    QString piece = std::move(pieces.front());
    pieces.pop_front();
    // Under the lock, so that a reading that suspends itself for a full queue after this
    // is not missed: it suspends only while the queue is still full.
    if (m_reading.isSuspending() || m_reading.isSuspended())
        m_reading.resume();
    return piece;
}

bool ReportText::atEnd() const
{
    const QMutexLocker lock(&m_maker->mutex);
    return m_reading.isFinished() && m_maker->pieces.empty() && m_faultTold;
}

QString ReportText::rest()
{
    {
        const QMutexLocker lock(&m_maker->mutex);
        m_maker->takingAll = true;
        m_reading.resume();
    }
    m_reading.waitForFinished();
    QString text;
    for (QString piece; !(piece = take()).isEmpty();)
        text += piece;
    return text;
}

void ReportText::Maker::run(QPromise<int>& promise)
{
    reader->setStopCheck([&promise] { return promise.isCanceled(); });
    try {
        produce(promise);
    } catch (const runtime::Error&) {
        // Reading failed part way: the lines before stand, as the screen shows them.
    }
    reader.reset();
}

// Where the kept part of a file over the limits starts: at the first line that starts past
// the byte limit's cut, or later so that no more than the line limit remain, then moved on
// to the start of a results entry (or failing that, past an empty line) if one is near.
ReportText::Maker::Kept ReportText::Maker::findKeptPart()
{
    const qint64 size = reader->sizeAtOpen();
    Kept kept;
    if (size <= limits.bytes && size <= limits.lines)
        return kept; // cannot be over either limit
    const qint64 cut = size - limits.bytes;
    runtime::ReadLine line;
    line.offset = -1;
    kept.omittedLines = reader->skipLinesBefore(cut, &line);
    const qint64 lastHeadLine = line.offset;
    const LineKind lastHeadKind = lastHeadLine >= 0 ? kindOf(line.bytes) : LineKind::Other;

    // The newest lines' starts and kinds, in a ring one longer than the line limit, so the
    // line before the first that may be kept is known too. No line is shorter than a byte.
    const qint64 tailBytes = size - reader->position();
    const auto ringSize =
        static_cast<std::size_t>(std::clamp<qint64>(limits.lines, 0, tailBytes) + 1);
    std::vector<qint64> offsets(ringSize);
    std::vector<LineKind> kinds(ringSize);
    qint64 count = 0;
    while (reader->next(line)) {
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
    const qint64 first = std::max<qint64>(0, count - limits.lines);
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

QString ReportText::Maker::shownLine(const runtime::ReadLine& line) const
{
    QString text = runtime::decodeLine(line.bytes);
    qint64 left = 0;
    if (text.size() > limits.lineCharacters) {
        qsizetype cut = qsizetype(limits.lineCharacters);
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

void ReportText::Maker::produce(QPromise<int>& promise)
{
    const Kept kept = findKeptPart();
    reader->rewind(kept.offset);
    QString piece = heading;
    if (kept.omittedLines > 0)
        piece += omittedNote(kept.omittedLines) + lineBreak;
    runtime::ReadLine line;
    qsizetype pieceSize = FirstPieceCharacters;
    for (qint64 shown = 0; shown < limits.lines && reader->next(line); ++shown) {
        piece += shownLine(line);
        piece += lineBreak;
        if (piece.size() >= pieceSize) {
            push(std::exchange(piece, QString()), promise);
            pieceSize = PieceCharacters;
        }
    }
    if (!piece.isEmpty())
        push(std::move(piece), promise);
}

void ReportText::Maker::push(QString piece, QPromise<int>& promise)
{
    {
        const QMutexLocker lock(&mutex);
        pieces.push_back(std::move(piece));
        if (pieces.size() >= WaitingPieces && !takingAll)
            promise.future().suspend();
        promise.addResult(made++);
    }
    promise.suspendIfRequested();
}

} // namespace launcher
