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

QString answerReportLine(int slot, int result, const QString& typed)
{
    const QString number = QStringLiteral("Q") + QString::number(slot);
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
        if (breaksLines(c))
            c = u' ';
    }
    return text;
}

QStringList resultsEntryLines(const RunState& run, const Score& score, const QDateTime& completedAt)
{
    const QString dashLine(format::DashLineLength, u'-');
    QStringList lines{
        QString(),
        QLatin1String(format::BeginEntry),
        QString(),
        QLatin1String(format::ModuleLine),
        QLatin1String(format::CompletedOnLabel) + runtime::dateText(completedAt) +
            runtime::timeText(completedAt),
        QLatin1String(format::CompletedByLabel) + run.learnerName,
        QString(),
        QLatin1String(format::SummaryResults),
        dashLine,
        QString(),
        QLatin1String(format::AskedLabel) + runtime::numberText(score.asked),
        QLatin1String(format::CorrectLabel) + runtime::numberText(score.correct),
        QLatin1String(format::WrongLabel) + runtime::numberText(score.wrong),
        QString(),
        dashLine,
        QLatin1String(format::PerformanceAnalysis),
        QString(),
    };
    lines.reserve(ResultsEntryLineCount);
    for (int slot = 1; slot <= SlotCount; ++slot)
        lines << answerReportLine(slot, score.result(slot), run.slot(slot));
    lines << QString() << dashLine << QString() << QLatin1String(format::EndEntry);
    return lines;
}

QByteArray resultsEntryBytes(const RunState& run, const Score& score, const QDateTime& completedAt)
{
    QByteArray bytes;
    for (const QString& line : resultsEntryLines(run, score, completedAt)) {
        bytes += storedText(line).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace drill
