// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/parentpage.h"

#include <QTest>

using namespace summary;

namespace {

// Checks the wording of the page for parents: day ranges, progress sentences, mix-ups, practice
// sentences and the sheet of missed questions. Most tests come in pairs: a _data function fills a
// table with inputs and the exact text expected, and its partner fetches a row by column name and
// compares. Nothing is read from a file and no state passes between tests. The times built here
// are fixed in UTC, so the order of runs depends on the day and hour alone.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC);
}

} // namespace

class ParentPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds a table by name: the test's own name with _data after it. Rename one without
    // the other and the test runs once with no row to fetch.
    void daysInWords_data();
    void daysInWords();
    void progressSentences_data();
    void progressSentences();
    void mixupsOfOneLearner();
    void practiceSentencesShowTheBoxAsABlank_data();
    void practiceSentencesShowTheBoxAsABlank();
    void practiceSheetHoldsTheQuestionsMissed();
};

void ParentPageTest::daysInWords_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("words");
    QTest::newRow("one month") << QDate(2026, 12, 1) << QDate(2026, 12, 21)
                               << QStringLiteral("1 to 21 December 2026");
    QTest::newRow("two months") << QDate(2026, 11, 28) << QDate(2026, 12, 21)
                                << QStringLiteral("28 November to 21 December 2026");
    // With two years each end names its own, while "two months" above gives the shared year once,
    // at the end.
    QTest::newRow("two years") << QDate(2026, 12, 28) << QDate(2027, 1, 3)
                               << QStringLiteral("28 December 2026 to 3 January 2027");
    QTest::newRow("one day") << QDate(2026, 12, 21) << QDate(2026, 12, 21)
                             << QStringLiteral("21 December 2026");
    // The ends are put in order by daysInWords itself, so callers may pass them either way round.
    QTest::newRow("given the other way round")
        << QDate(2026, 12, 21) << QDate(2026, 12, 1) << QStringLiteral("1 to 21 December 2026");
    // A default QDate is invalid; such a pair gives empty text rather than a broken date.
    QTest::newRow("no days") << QDate() << QDate() << QString();
}

void ParentPageTest::daysInWords()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, words);
    QCOMPARE(summary::daysInWords(first, last), words);
}

void ParentPageTest::progressSentences_data()
{
    // Runs may come unsorted. In the first row the list begins with 40 and ends with 44, but by
    // time the first run is day 1 with 29 and the latest is day 21 with 47, hence 54 % and 87 %.
    QTest::addColumn<std::vector<ScoredRun>>("runs");
    QTest::addColumn<QString>("sentences");
    // 29 of 54 is 54 %, 47 is 87 %.
    QTest::newRow("up, runs in any order")
        << std::vector<ScoredRun>{{at(3), 40}, {at(1), 29}, {at(21), 47}, {at(5), 30}, {at(9), 44}}
        << QStringLiteral(
               "Hannah did 5 runs. The latest score was 87 %, up from 54 % in the first run.");
    QTest::newRow("down") << std::vector<ScoredRun>{{at(1), 47}, {at(2), 29}}
                          << QStringLiteral("Hannah did 2 runs. The latest score was 54 %, down "
                                            "from 87 % in the first run.");
    QTest::newRow("the same") << std::vector<ScoredRun>{{at(1), 47}, {at(2), 47}}
                              << QStringLiteral("Hannah did 2 runs. The latest score was 87 %, "
                                                "the same as in the first run.");
    // Both runs are at 9:00 on day 1, so list order decides: 29 is the first, 47 the latest. A
    // sort that swapped equal times would say "down from 87 %".
    QTest::newRow("two at the same time: the later in the list is the latest")
        << std::vector<ScoredRun>{{at(1), 29}, {at(1), 47}}
        << QStringLiteral(
               "Hannah did 2 runs. The latest score was 87 %, up from 54 % in the first run.");
    // A single run has nothing to compare with, so the sentence drops "latest" and the trend. 54
    // of 54 is 100 %.
    QTest::newRow("one run") << std::vector<ScoredRun>{{at(1), 54}}
                             << QStringLiteral("Hannah did 1 run. The score was 100 %.");
    QTest::newRow("none") << std::vector<ScoredRun>{}
                          << QStringLiteral("Hannah did no runs in these days.");
}

void ParentPageTest::progressSentences()
{
    QFETCH(std::vector<ScoredRun>, runs);
    QFETCH(QString, sentences);
    QCOMPARE(summary::progressSentences(QStringLiteral("Hannah"), runs), sentences);
}

void ParentPageTest::mixupsOfOneLearner()
{
    // In each pair the right word stands first and the word written instead second, so {KNEW, NEW}
    // reads "writes 'new' for 'knew'".
    const QList<Mixup> mixups = {
        {.words = {QStringLiteral("YOU'RE"), QStringLiteral("YOUR")}, .count = 3},
        {.words = {QStringLiteral("KNEW"), QStringLiteral("NEW")}, .count = 1},
        {.words = {QStringLiteral("THERE"), QStringLiteral("THEIR")}, .count = 1}};
    // The limit of 2 drops the third mix-up without a trace in the text. A count of 1 is worded
    // "once", not "1 times".
    QCOMPARE(
        learnerMixupsText(mixups, 2),
        QStringLiteral("writes 'your' for 'you're' (3 times), writes 'new' for 'knew' (once)"));
    QCOMPARE(learnerMixupsText({}), QString());
}

void ParentPageTest::practiceSentencesShowTheBoxAsABlank_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("inside") << 4 << QStringLiteral("Will you do it ________ me?");
    QTest::newRow("before a full stop") << 18 << QStringLiteral("Put it over ________.");
    QTest::newRow("at the start") << 13 << QStringLiteral("________ the ones who did it.");
    // Both boxes of one question become blanks, in line with its two-part answer "BUY, FOR" below.
    QTest::newRow("two boxes") << 9
                               << QStringLiteral("I will ________ it at the store ________ him.");
    QTest::newRow("dots at the end")
        << 1
        << QStringLiteral(
               "Words that look or sound alike, yet have different meanings, are called ________.");
    // A question whose text does not mark its box still gets a blank, here before the full stop.
    QTest::newRow("no mark of the box")
        << 25
        << QStringLiteral(
               "Words that sound alike but have different meanings are called ________.");
}

void ParentPageTest::practiceSentencesShowTheBoxAsABlank()
{
    QFETCH(int, slot);
    QFETCH(QString, sentence);
    QCOMPARE(practiceSentence(slot), sentence);
}

void ParentPageTest::practiceSheetHoldsTheQuestionsMissed()
{
    // Bit n stands for question n + 1. All bits are set to right first, then two are cleared to
    // make the misses.
    SlotResults right;
    right.set();
    right.reset(8);  // question 9
    right.reset(30); // question 31
    const QList<PracticeItem> sheet = practiceSheet(right);
    QCOMPARE(sheet.size(), 2);
    QCOMPARE(sheet[0].slot, 9);
    QCOMPARE(sheet[0].answer, QStringLiteral("BUY, FOR"));
    QCOMPARE(sheet[1].slot, 31);
    QCOMPARE(sheet[1].sentence, QStringLiteral("She ________ him for a long time."));
    QCOMPARE(sheet[1].answer, QStringLiteral("KNEW"));
    // Goes through all slots, since a sentence without a blank would give a learner nowhere to
    // write. The slot number is the failure message because the loop hides which one failed.
    for (int slot = 1; slot <= drill::SlotCount; ++slot)
        QVERIFY2(practiceSentence(slot).contains(QLatin1String(PracticeBlank)),
                 qPrintable(QString::number(slot)));
}

QTEST_GUILESS_MAIN(ParentPageTest)
#include "tst_parentpage.moc"
