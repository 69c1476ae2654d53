// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/parentpage.h"

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"
#include "summary/core/classsummary.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace summary {

namespace {

// The page is in English, as the drills are, whatever the computer's language.
QString monthName(int month)
{
    return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat);
}

QString dayMonth(QDate day)
{
    return QStringLiteral("%1 %2").arg(day.day()).arg(monthName(day.month()));
}

QString fullDay(QDate day)
{
    return QStringLiteral("%1 %2").arg(dayMonth(day)).arg(day.year());
}

} // namespace

QString daysInWords(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return QString();
    // The dates may come in either order; they are the function's own copies, so the caller's stay
    // as they were.
    if (last < first)
        std::swap(first, last);
    if (first == last)
        return fullDay(first);
    // The year is compared before the month, so that December of one year and December of the next
    // are not taken for the same month.
    if (first.year() != last.year())
        return QStringLiteral("%1 to %2").arg(fullDay(first), fullDay(last));
    if (first.month() != last.month())
        return QStringLiteral("%1 to %2").arg(dayMonth(first), fullDay(last));
    return QStringLiteral("%1 to %2").arg(first.day()).arg(fullDay(last));
}

QString progressSentences(const QString& name, const std::vector<ScoredRun>& runs)
{
    if (runs.empty())
        return QStringLiteral("%1 did no runs in these days.").arg(name);
    // The first of the earliest, the last of the latest.
    const ScoredRun* first = &runs.front();
    const ScoredRun* latest = &runs.front();
    for (const ScoredRun& run : runs) {
        // Strictly earlier here but "not earlier" for the latest: of runs at the same time, the
        // first listed stays first and the last listed becomes latest.
        if (run.completedAt < first->completedAt)
            first = &run;
        if (run.completedAt >= latest->completedAt)
            latest = &run;
    }
    if (runs.size() == 1)
        return QStringLiteral("%1 did 1 run. The score was %2 %.")
            .arg(name)
            .arg(percentRight(latest->correct));
    // The change is judged on the percentages the page shows, so two runs printed with the same
    // figure are called the same.
    const int from = percentRight(first->correct);
    const int to = percentRight(latest->correct);
    const QString change = to == from
                               ? QStringLiteral("the same as in the first run")
                               : QStringLiteral("%1 from %2 % in the first run")
                                     .arg(to > from ? QStringLiteral("up") : QStringLiteral("down"))
                                     .arg(from);
    return QStringLiteral("%1 did %2 runs. The latest score was %3 %, %4.")
        .arg(name)
        .arg(runs.size())
        .arg(to)
        .arg(change);
}

QString learnerMixupsText(const QList<Mixup>& mixups, int most)
{
    QStringList lines;
    // Cut to the list's own length, as there may be fewer mix-ups than `most`.
    for (const Mixup& mixup : mixups.first(std::min<qsizetype>(most, mixups.size())))
        lines.append(mixupLine(mixup));
    return lines.join(QStringLiteral(", "));
}

QString practiceSentence(int slot)
{
    const drill::SlotPlace place = drill::slotPlace(slot);
    // Boxes count from 1, while the index passed here counts from 0. simplified() turns line
    // breaks and runs of blanks into single spaces.
    QString sentence =
        drill::questionFor(drill::catalogueEntry(place.drill), std::size_t(place.box - 1))
            .simplified();
    const QString blank = QStringLiteral(" %1 ").arg(QLatin1String(PracticeBlank));
    // The pattern takes in the blanks around the underscores, so the spaces in `blank` replace
    // them rather than add to them: "it ____ me?" becomes "it ________ me?".
    static const QRegularExpression box(QStringLiteral("\\s*_{2,}\\s*"));
    static const QRegularExpression endDots(QStringLiteral("\\s*\\.{3,}$"));
    // The forms are tried in turn and only the first found is used; a sentence with none of them
    // gets no blank.
    if (sentence.contains(box))
        sentence.replace(box, blank);
    else if (sentence.contains(endDots))
        sentence.replace(endDots, blank + u'.');
    else if (sentence.endsWith(u'.')) // "… are called.": the word to find ends it
        sentence.insert(sentence.size() - 1, blank);
    // No blank space before the marks that end a sentence or stand after a word.
    static const QRegularExpression beforeMark(QStringLiteral(" +([.,?!])"));
    // Takes back the space `blank` put before a mark: "are called ________ ." becomes "are called
    // ________.". The mark itself is kept by the capture.
    sentence.replace(beforeMark, QStringLiteral("\\1"));
    // A box at the very start or end of the sentence leaves a space of the blank outside it.
    return sentence.trimmed();
}

QList<PracticeItem> practiceSheet(const SlotResults& right)
{
    QList<PracticeItem> items;
    // Slots count from 1 and the results from 0, so slot 1 is tested at position 0. Going up by
    // slot keeps the sheet in question order.
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        if (!right.test(std::size_t(slot - 1)))
            items.append({.slot = slot,
                          .sentence = practiceSentence(slot),
                          .answer = QString::fromLatin1(drill::answerSlot(slot).key)});
    }
    return items;
}

} // namespace summary
