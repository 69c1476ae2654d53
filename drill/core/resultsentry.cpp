#include "drill/core/resultsentry.h"

#include "runtime/core/clock.h"
#include "runtime/core/text.h"

namespace drill {

namespace {

constexpr int DashLineLength = 128;

// Slot 31's wrong form lacks the blank before the slash; every other form has it.
QString answerReportLine(int slot, int result, const QString& typed)
{
    const QString number = QStringLiteral("Q") + QString::number(slot);
    if (result == 1)
        return number + QStringLiteral(" /User Answered Correctly!");
    const QString gap = slot == 31 ? QString() : QStringLiteral(" ");
    return number + gap + QStringLiteral("/User Answered Wrong= ") + typed;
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
    const QString dashLine(DashLineLength, u'-');
    QStringList lines{
        QString(),
        QStringLiteral("--Begin Entry--"),
        QString(),
        QStringLiteral("Module               :Wordmere 731 Homonyms"),
        QStringLiteral("Completed On             :") + runtime::dateText(completedAt) +
            runtime::timeText(completedAt),
        QStringLiteral("Completed By             :") + run.learnerName,
        QString(),
        QStringLiteral("Summary Results               :"),
        dashLine,
        QString(),
        QStringLiteral("Number of Questions Asked                 :") +
            runtime::numberText(score.asked),
        QStringLiteral("Number of Questions Correct              :") +
            runtime::numberText(score.correct),
        QStringLiteral("Number of Questions Wrong                :") +
            runtime::numberText(score.wrong),
        QString(),
        dashLine,
        QStringLiteral("Performance Analysis:"),
        QString(),
    };
    lines.reserve(ResultsEntryLineCount);
    for (int slot = 1; slot <= SlotCount; ++slot)
        lines << answerReportLine(slot, score.result(slot), run.slot(slot));
    lines << QString() << dashLine << QString() << QStringLiteral("--End Entry--");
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
