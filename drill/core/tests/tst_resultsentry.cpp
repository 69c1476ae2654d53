// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"
#include "sampleruns.h"

#include <QFile>
#include <QTest>

using namespace drill;

namespace {

// Checks the text of one results entry, both as a list of 75 strings in memory and as the bytes
// that go to the file. A test fills a RunState, scores it with score() and hands run and score to
// the writer together. Byte results go through fileLines(), which gives an empty list when the
// line ends are wrong, so that a check of its size or of one line fails. In both lists index 5
// holds the name, 10 to 12 the counts and 16 + slot the line of a slot.
RunState allWrong()
{
    RunState run = allRight(QStringLiteral("Pat"));
    for (int slot = 1; slot <= SlotCount; ++slot)
        run.setSlot(slot, run.slot(slot) + u'x');
    return run;
}

// The score is taken from the same run, so the counts in the entry belong to its answers.
QByteArray entryBytes(const RunState& run)
{
    return resultsEntryBytes(run, score(run), CompletedAt);
}

// The file's lines: every one must end in CR LF, and no CR or LF may stand elsewhere.
QList<QByteArray> fileLines(const QByteArray& bytes)
{
    if (!bytes.endsWith("\r\n"))
        return {};
    // Dropping the last LF first keeps split() from adding an empty piece at the end: "a\r\nb\r\n"
    // gives "a\r" and "b\r", two lines and not three.
    QList<QByteArray> lines = bytes.chopped(1).split('\n');
    for (QByteArray& line : lines) {
        if (!line.endsWith('\r'))
            return {};
        line.chop(1);
        // The closing CR is gone by now, so a CR found here stood inside the line. A lone LF has
        // already split its line and left a piece without CR, which the check above refuses.
        if (line.contains('\r'))
            return {};
    }
    return lines;
}

} // namespace

// Lets addColumn() and QFETCH carry a RunState; the macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(drill::RunState)

class ResultsEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Student 7 left slot 2 with "homonym" and slot 31 empty.
    void matchesTheExampleByteForByte()
    {
        RunState run = allRight(QStringLiteral("Student 7"));
        run.setSlot(2, QStringLiteral("homonym"));
        run.setSlot(31, QString());
        QFile fixture(QStringLiteral(DRILL_FIXTURES_DIR "/student7-entry.txt"));
        // Opened without QIODevice::Text, so the CR LF pairs reach the comparison unchanged on
        // every platform.
        QVERIFY2(fixture.open(QIODevice::ReadOnly), qPrintable(fixture.errorString()));
        const QByteArray expected = fixture.readAll();
        const QByteArray actual = entryBytes(run);
        // Comparing by line first makes a failure point to the line that differs. Two malformed
        // texts would both give an empty list here, so the byte comparison below has the last
        // word.
        QCOMPARE(fileLines(actual), fileLines(expected));
        QCOMPARE(actual, expected);
    }

    void shape_data()
    {
        QTest::addColumn<RunState>("run");
        QTest::addColumn<QString>("lineOfSlot1");
        QTest::addColumn<QString>("lineOfSlot31");
        QTest::addColumn<QString>("counts");

        QTest::newRow("all right")
            << allRight(QStringLiteral("Pat")) << QStringLiteral("Q1 /User Answered Correctly!")
            << QStringLiteral("Q31 /User Answered Correctly!") << QStringLiteral("54 54 0");
        // Slot 31 has a wrong form of its own, "Q31/User" without the blank; its right form keeps
        // the blank like the other slots.
        QTest::newRow("all wrong")
            << allWrong() << QStringLiteral("Q1 /User Answered Wrong= HOMONYMSx")
            << QStringLiteral("Q31/User Answered Wrong= KNEWx") << QStringLiteral("54 0 54");
        QTest::newRow("all empty, no name")
            << RunState() << QStringLiteral("Q1 /User Answered Wrong= ")
            << QStringLiteral("Q31/User Answered Wrong= ") << QStringLiteral("54 0 54");
        RunState asTyped = allRight(QString());
        // The leading blank makes slot 1 wrong and shows as a second blank after "Wrong=". Letter
        // case does not count, so "kNeW" is right: 54 asked, 53 correct, 1 wrong.
        asTyped.setSlot(1, QStringLiteral(" homonyms"));
        asTyped.setSlot(31, QStringLiteral("kNeW"));
        QTest::newRow("wrong answers as typed")
            << asTyped << QStringLiteral("Q1 /User Answered Wrong=  homonyms")
            << QStringLiteral("Q31 /User Answered Correctly!") << QStringLiteral("54 53 1");
    }
    // 75 lines whatever the answers; the counts, colons and report lines in their places.
    void shape()
    {
        QFETCH(RunState, run);
        QFETCH(QString, lineOfSlot1);
        QFETCH(QString, lineOfSlot31);
        QFETCH(QString, counts);
        const QStringList lines = resultsEntryLines(run, score(run), CompletedAt);
        // A failed QCOMPARE leaves the test, so the fixed indexes below are not used on a shorter
        // list.
        QCOMPARE(lines.size(), ResultsEntryLineCount);
        QCOMPARE(fileLines(entryBytes(run)).size(), ResultsEntryLineCount);
        QCOMPARE(lines[0], QString());
        QCOMPARE(lines[1], QStringLiteral("--Begin Entry--"));
        QCOMPARE(lines[5], QStringLiteral("Completed By             :") + run.learnerName);
        const QStringList numbers = counts.split(u' ');
        QCOMPARE(lines[10],
                 QStringLiteral("Number of Questions Asked                 :") + numbers[0]);
        QCOMPARE(lines[11],
                 QStringLiteral("Number of Questions Correct              :") + numbers[1]);
        QCOMPARE(lines[12],
                 QStringLiteral("Number of Questions Wrong                :") + numbers[2]);
        // The colon of the "Asked" line stands one column further right than that of the "Correct"
        // line; the layout has to keep this.
        QCOMPARE(lines[10].indexOf(u':'), lines[11].indexOf(u':') + 1);
        QCOMPARE(lines[17], lineOfSlot1);
        QCOMPARE(lines[17 + 30], lineOfSlot31);
        for (int slot = 1; slot <= SlotCount; ++slot)
            QVERIFY2(lines[16 + slot].startsWith(QStringLiteral("Q%1").arg(slot)),
                     qPrintable(lines[16 + slot]));
        QCOMPARE(lines[74], QStringLiteral("--End Entry--"));
    }

    void emptyNameEndsWithTheColon()
    {
        const RunState run = allRight(QString());
        const QList<QByteArray> lines = fileLines(entryBytes(run));
        // value() gives an empty array when fileLines() returned no lines, so the test fails
        // instead of reading out of range.
        QCOMPARE(lines.value(5), QByteArray("Completed By             :"));
    }

    void dateDirectlyFollowedByTime()
    {
        const RunState run = allRight(QStringLiteral("Pat"));
        // Month and day differ and the parts have one digit, which shows both the month-first
        // order and the zero padding.
        const QDateTime morning(QDate(2026, 1, 2), QTime(7, 5, 9));
        const QStringList lines = resultsEntryLines(run, score(run), morning);
        QCOMPARE(lines[4], QStringLiteral("Completed On             :01-02-202607:05:09"));
    }

    // Pasted control characters stay as typed in memory and become spaces in the file.
    void pastedControlsKeepTheLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        // Each control character becomes one space, so CR LF leaves two; runs are not collapsed.
        QTest::newRow("CR LF") << QStringLiteral("Ann\r\nLee") << QByteArray("Ann  Lee");
        QTest::newRow("LF") << QStringLiteral("Ann\nLee") << QByteArray("Ann Lee");
        QTest::newRow("lone CR") << QStringLiteral("Ann\rLee") << QByteArray("Ann Lee");
        QTest::newRow("tab") << QStringLiteral("Ann\tLee") << QByteArray("Ann Lee");
        QTest::newRow("vertical tab and form feed")
            << QStringLiteral("A\vB\fC") << QByteArray("A B C");
        // The length 5 is given because fromUtf16() would otherwise stop at the NUL after "A".
        QTest::newRow("NUL and DEL")
            << QString::fromUtf16(u"A\u0000B\u007FC", 5) << QByteArray("A B C");
        QTest::newRow("Unicode line ends")
            << QString::fromUtf16(u"A\u0085B\u2028C\u2029D") << QByteArray("A B C D");
        QTest::newRow("trailing line break") << QStringLiteral("Ann\r\n") << QByteArray("Ann  ");
    }
    void pastedControlsKeepTheLines()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        RunState run = allRight(typed);
        // The typed text is wrong in both slots, so it reaches the file through both wrong forms,
        // with and without the blank before the slash.
        run.setSlot(2, typed);
        run.setSlot(31, typed);

        const QStringList lines = resultsEntryLines(run, score(run), CompletedAt);
        QCOMPARE(lines.size(), ResultsEntryLineCount);
        QCOMPARE(lines[5], QStringLiteral("Completed By             :") + typed);

        const QList<QByteArray> fileLinesWritten = fileLines(entryBytes(run));
        // A line break left in the name or an answer would change this count or make fileLines()
        // return nothing.
        QCOMPARE(fileLinesWritten.size(), ResultsEntryLineCount);
        QCOMPARE(fileLinesWritten[5], "Completed By             :" + written);
        QCOMPARE(fileLinesWritten[18], "Q2 /User Answered Wrong= " + written);
        QCOMPARE(fileLinesWritten[47], "Q31/User Answered Wrong= " + written);
    }

    void nonAsciiWrittenAsUtf8()
    {
        RunState run = allRight(QString::fromUtf16(u"Zo\u00eb"));
        run.setSlot(2, QString::fromUtf16(u"homonym\u00e9 \u2019"));
        const QList<QByteArray> lines = fileLines(entryBytes(run));
        // U+00EB takes the two bytes C3 AB; in the answer below, U+2019 takes three, E2 80 99.
        QCOMPARE(lines.value(5), QByteArray("Completed By             :Zo\xc3\xab"));
        QCOMPARE(lines.value(18),
                 QByteArray("Q2 /User Answered Wrong= homonym\xc3\xa9 \xe2\x80\x99"));
    }
};

QTEST_APPLESS_MAIN(ResultsEntryTest)
#include "tst_resultsentry.moc"
