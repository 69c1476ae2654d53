// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsentry.h"

#include "drill/core/resultsformat.h"
#include "runtime/core/clock.h"
#include "runtime/core/text.h"

namespace drill {

namespace format = results_format;

namespace {

// Builds the text of one results entry by walking a fixed table of line kinds and filling each
// line from the run, the score or the completion time. resultsEntryLines keeps the learner's text
// as typed; resultsEntryBytes passes the same lines through storedText and adds the line ends.
// Answer lines get their slot by counting, so their order in the table decides nothing but
// position.
QString answerReportLine(int slot, int result, const QString& typed)
{
    const QString number = QStringLiteral("Q") + QString::number(slot);
    // A result other than 1 gets a wrong-answer form, which ends with the typed text; a correct
    // line leaves that text out.
    if (result == 1)
        return number + QLatin1String(format::AnsweredCorrectly);
    if (slot == format::SlotWithoutBlank)
        return number + QLatin1String(format::AnsweredWrongWithoutBlank) + typed;
    return number + QLatin1String(format::AnsweredWrong) + typed;
}

bool breaksLines(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029;
}

} // namespace

QString storedText(QString text)
{
    for (QChar& c : text) {
        // One space for each character, so "a\r\nb" comes out with two spaces and the length stays
        // the same.
        if (breaksLines(c))
            c = u' ';
    }
    return text;
}

QStringList resultsEntryLines(const RunState& run, const Score& score, const QDateTime& completedAt)
{
    QStringList lines;
    lines.reserve(ResultsEntryLineCount);
    int slot = 0;
    for (const format::EntryLine& line : format::EntryLines) {
        const QLatin1String text(line.text);
        switch (line.kind) {
        case format::LineKind::Empty:
            lines << QString();
            break;
        case format::LineKind::Fixed:
            lines << text;
            break;
        case format::LineKind::Dashes:
            lines << QString(format::DashLineLength, u'-');
            break;
        case format::LineKind::CompletedOn:
            lines << text + runtime::dateText(completedAt) + runtime::timeText(completedAt);
            break;
        case format::LineKind::CompletedBy:
            lines << text + run.learnerName;
            break;
        case format::LineKind::Asked:
            lines << text + runtime::numberText(score.asked);
            break;
        case format::LineKind::Correct:
            lines << text + runtime::numberText(score.correct);
            break;
        case format::LineKind::Wrong:
            lines << text + runtime::numberText(score.wrong);
            break;
        case format::LineKind::Answer:
            // Raised before use, so the first Answer line reads slot 1 and begins with "Q1".
            ++slot;
            lines << answerReportLine(slot, score.result(slot), run.slot(slot));
            break;
        }
    }
    return lines;
}

QByteArray resultsEntryBytes(const RunState& run, const Score& score, const QDateTime& completedAt)
{
    QByteArray bytes;
    for (const QString& line : resultsEntryLines(run, score, completedAt)) {
        // Replacement comes before the line end is added, since storedText would turn that CR and
        // LF into spaces too.
        bytes += storedText(line).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace drill
