#include "launcher/core/reporttext.h"

#include "runtime/core/linereader.h"

#include <QStringList>

namespace launcher {

namespace {

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

void appendDecodedLine(QByteArrayView line, QString& out)
{
    if (isAscii(line))
        out.append(QLatin1StringView(line.data(), line.size()));
    else
        out.append(runtime::decodeLine(line));
}

ReportText::ReportText(ResultsSnapshot snapshot, QString lineBreak)
    : m_snapshot(std::move(snapshot)), m_lineBreak(std::move(lineBreak))
{}

QString ReportText::omittedNote(const ResultsSnapshot& snapshot)
{
    if (snapshot.omittedLines == 0 && !snapshot.firstLineCut)
        return QString();
    QStringList parts;
    if (snapshot.omittedLines == 1)
        parts.append(QStringLiteral("1 earlier line of this file is not shown here."));
    else if (snapshot.omittedLines > 1)
        parts.append(QStringLiteral("%1 earlier lines of this file are not shown here.")
                         .arg(snapshot.omittedLines));
    if (snapshot.firstLineCut)
        parts.append(QStringLiteral("The next line is shown from part way along."));
    parts.append(QStringLiteral("The newest lines follow."));
    return QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString ReportText::next(qsizetype bytes)
{
    QString text;
    if (!m_noteGiven) {
        m_noteGiven = true;
        const QString note = omittedNote(m_snapshot);
        if (!note.isEmpty())
            text = note + m_lineBreak;
    }
    const QByteArray& all = m_snapshot.bytes;
    const char* const data = all.constData();
    const qsizetype size = all.size();
    const qsizetype goal = std::min(size, m_position + std::max<qsizetype>(bytes, 1));
    text.reserve(text.size() + (goal - m_position) + (goal - m_position) / 8);
    while (m_position < size && m_position < goal) {
        const char* const start = data + m_position;
        const char* const stop = data + size;
        const char* lineEnd = start;
        while (lineEnd < stop && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        appendDecodedLine(QByteArrayView(start, lineEnd - start), text);
        text.append(m_lineBreak);
        qsizetype next = lineEnd - data;
        if (next < size) {
            ++next;
            if (data[next - 1] == '\r' && next < size && data[next] == '\n')
                ++next;
        }
        m_position = next;
    }
    return text;
}

} // namespace launcher
