// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/resultsentryreader.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"
#include "runtime/core/linereader.h"
#include "sampleruns.h"

#include <QTemporaryFile>
#include <QTest>

using namespace drill;

namespace {

struct ReadBack
{
    QList<ReadEntry> entries;
    int unreadable = 0;
    // One problem for each entry counted in `unreadable`, in the order they were met.
    QList<EntryProblem> problems;
    // Taken after the last line: an entry had begun and was neither completed nor found broken.
    bool endsInsideAnEntry = false;
};

// Feeds every line of `bytes` to `reader`, through a file as the programs read it.
template <class OnFed>
void feedLines(ResultsEntryReader& reader, const QByteArray& bytes, OnFed onFed)
{
    // QVERIFY and QCOMPARE return from the function they stand in, so this one has to be void and
    // hands its results out through onFed. The file is removed when `file` is destroyed, which is
    // after `lines`, declared later, has gone.
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out the buffered bytes before the LineReader opens the file by name; the file
    // itself stays.
    file.close();
    runtime::LineReader lines(file.fileName());
    runtime::ReadLine line;
    while (lines.next(line))
        onFed(reader.feed(line.bytes, line.offset));
}

ReadBack readAll(const QByteArray& bytes)
{
    ReadBack result;
    ResultsEntryReader reader;
    feedLines(reader, bytes, [&](ResultsEntryReader::Fed fed) {
        switch (fed) {
        case ResultsEntryReader::Fed::Entry:
            // entry() and problem() are fetched at once, while they still belong to the line just
            // fed.
            result.entries.append(reader.entry());
            break;
        case ResultsEntryReader::Fed::Unreadable:
            ++result.unreadable;
            result.problems.append(reader.problem());
            break;
        case ResultsEntryReader::Fed::Nothing:
            break;
        }
    });
    result.endsInsideAnEntry = reader.inEntry();
    return result;
}

// The line number (from 1) of the line starting at `offset`.
qint64 lineNumberAt(const QByteArray& bytes, qint64 offset)
{
    return bytes.left(offset).count('\n') + 1;
}

QByteArray entryBytes(const RunState& run, const QDateTime& at = CompletedAt)
{
    return resultsEntryBytes(run, score(run), at);
}

// The entry with its line `number` (1 to 75) replaced.
QByteArray withLine(const QByteArray& entry, int number, const QByteArray& line)
{
    // Splitting at LF leaves the CR on each piece and an empty piece after the last LF, so join()
    // restores the other lines unchanged. The new line is given without its line end; the CR is
    // added here and the LF by join().
    QList<QByteArray> lines = entry.split('\n');
    lines[number - 1] = line + '\r';
    return lines.join('\n');
}

} // namespace

Q_DECLARE_METATYPE(drill::RunState)

class ResultsEntryReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEntryTheWriterMakesReadsBack_data();
    void everyEntryTheWriterMakesReadsBack();
    void fileCutInsideTheLastEntryKeepsTheEarlierOnes_data();
    void fileCutInsideTheLastEntryKeepsTheEarlierOnes();
    void malformedEntryIsSkippedAndCounted_data();
    void malformedEntryIsSkippedAndCounted();
    void textBetweenEntriesIsIgnored();
    void entryBrokenByABeginLineStartsAnewThere();
    void windows1252NameAndAnswerDecode();
    void openEntryKnowsWhereItBegan();
};

void ResultsEntryReaderTest::everyEntryTheWriterMakesReadsBack_data()
{
    QTest::addColumn<RunState>("run");

    QTest::newRow("all right") << allRight(QStringLiteral("Student 7"));
    QTest::newRow("empty name") << allRight(QString());
    // Blanks before, inside and after the name have to come back unchanged, so the reader may not
    // trim.
    QTest::newRow("blanks around the name") << allRight(QStringLiteral("  Student  7 "));
    RunState reveal = allRight(QStringLiteral("Pat"));
    reveal.setSlot(5, QStringLiteral("?"));
    QTest::newRow("a question mark") << reveal;
    RunState slot31Empty = allRight(QStringLiteral("Pat"));
    slot31Empty.setSlot(31, QString());
    QTest::newRow("slot 31 wrong and empty") << slot31Empty;
    RunState slot31Typed = allRight(QStringLiteral("Pat"));
    // Slot 31 is written without the blank before the slash; the blanks around its text must
    // survive as well. The empty slot 30 just before it uses the ordinary wrong form.
    slot31Typed.setSlot(31, QStringLiteral(" wrong "));
    slot31Typed.setSlot(30, QString());
    QTest::newRow("slot 31 wrong with text") << slot31Typed;
    RunState nonAscii = allRight(QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m \u6f22"));
    // The last character lies outside the 16-bit range: a surrogate pair in the QString, four
    // bytes in UTF-8.
    nonAscii.setSlot(2, QStringLiteral("caf\u00e9 \U0001F600"));
    QTest::newRow("outside ascii") << nonAscii;
    RunState allWrong = allRight(QStringLiteral("Pat"));
    for (int slot = 1; slot <= SlotCount; ++slot)
        allWrong.setSlot(slot, QString());
    QTest::newRow("all wrong and empty") << allWrong;
    // A name or an answer may equal a line of the format. It must be taken as text, not as the end
    // of the entry or as the line of slot 10.
    RunState looksLikeFormat = allRight(QStringLiteral("--End Entry--"));
    looksLikeFormat.setSlot(9, QStringLiteral("Q10 /User Answered Correctly!"));
    QTest::newRow("texts that look like the format") << looksLikeFormat;
}

void ResultsEntryReaderTest::everyEntryTheWriterMakesReadsBack()
{
    QFETCH(RunState, run);
    const Score expected = score(run);
    // Two entries in a row show that the reader is ready for the next one after completing the
    // first.
    const ReadBack back = readAll(entryBytes(run) + entryBytes(run));

    QCOMPARE(back.unreadable, 0);
    QVERIFY(!back.endsInsideAnEntry);
    QCOMPARE(back.entries.size(), 2);
    const ReadEntry& entry = back.entries.first();
    QCOMPARE(entry.learnerName, run.learnerName);
    // The file names no time zone: the time reads back as written.
    QCOMPARE(entry.completedAt, QDateTime(CompletedAt.date(), CompletedAt.time(), Qt::UTC));
    QCOMPARE(entry.asked, int(expected.asked));
    QCOMPARE(entry.correct, int(expected.correct));
    QCOMPARE(entry.wrong, int(expected.wrong));
    for (int slot = 1; slot <= SlotCount; ++slot) {
        QCOMPARE(entry.right[slot - 1], expected.result(slot) == 1);
        // The line of a right answer holds no typed text, so `typed` reads back empty there,
        // whatever the run held. Slots count from 1, the arrays from 0.
        QCOMPARE(entry.typed[slot - 1], expected.result(slot) == 1 ? QString() : run.slot(slot));
    }
}

void ResultsEntryReaderTest::fileCutInsideTheLastEntryKeepsTheEarlierOnes_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<bool>("lastLineWhole");

    // Line 1 is the empty line before "--Begin Entry--": cut there, nothing has begun.
    for (int lines = 2; lines < ResultsEntryLineCount; ++lines)
        QTest::addRow("after line %d", lines) << lines << 0 << true;
    // Five whole lines and 20 bytes of the sixth end in the padding before the colon, so the name
    // line is broken.
    QTest::newRow("inside line 6") << 5 << 20 << false;
    QTest::newRow("inside the end line") << 74 << 5 << false;
    // The 30 is a marker here: the test replaces it by the distance up to and including the next
    // CR. A last line that lacks just its LF still counts as whole.
    QTest::newRow("between CR and LF of line 40") << 39 << 30 << true;
}

void ResultsEntryReaderTest::fileCutInsideTheLastEntryKeepsTheEarlierOnes()
{
    QFETCH(int, lines);
    QFETCH(int, extraBytes);
    QFETCH(bool, lastLineWhole);
    const QByteArray whole = entryBytes(allRight(QStringLiteral("Pat")));
    qsizetype cut = 0;
    for (int line = 0; line < lines; ++line)
        cut = whole.indexOf("\r\n", cut) + 2;
    if (extraBytes == 30) // just the CR of the next line end
        extraBytes = whole.indexOf("\r\n", cut) + 1 - cut;

    const ReadBack back = readAll(whole + whole + whole.left(cut + extraBytes));
    QCOMPARE(back.entries.size(), 2);
    QCOMPARE(back.entries[1].learnerName, QStringLiteral("Pat"));
    // A whole last line leaves the entry open; a cut one breaks it.
    QCOMPARE(back.unreadable + int(back.endsInsideAnEntry), 1);
    QCOMPARE(back.endsInsideAnEntry, lastLineWhole);
}

void ResultsEntryReaderTest::malformedEntryIsSkippedAndCounted_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    // The broken entry is the second: its line n is line 75 + n of the file.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("nameRead");

    QTest::newRow("another module")
        << 4 << QByteArray("Module               :Wordmere 732 Antonyms")
        << QStringLiteral("line 79 names another module") << false;
    QTest::newRow("a month 13") << 5 << QByteArray("Completed On             :13-14-200116:02:37")
                                << QStringLiteral("the date on line 80 cannot be read") << false;
    QTest::newRow("February 30") << 5 << QByteArray("Completed On             :02-30-200116:02:37")
                                 << QStringLiteral("the date on line 80 cannot be read") << false;
    // The hour ends at 23; 24:00:00 is refused and not moved to the next day.
    QTest::newRow("a time 24:00") << 5 << QByteArray("Completed On             :05-14-200124:00:00")
                                  << QStringLiteral("the date on line 80 cannot be read") << false;
    QTest::newRow("date too short")
        << 5 << QByteArray("Completed On             :5-14-200116:02:37")
        << QStringLiteral("the date on line 80 cannot be read") << false;
    QTest::newRow("an empty line filled")
        << 7 << QByteArray("x") << QStringLiteral("line 82 is not what belongs there") << true;
    QTest::newRow("a short dash line")
        << 9 << QByteArray(127, '-') << QStringLiteral("line 84 is not what belongs there") << true;
    // The count itself can be read, but the entry has 54 question lines. This reason names no
    // line, since the fault lies in the totals as compared with the answers.
    QTest::newRow("asked 53") << 11 << QByteArray("Number of Questions Asked                 :53")
                              << QStringLiteral("its totals disagree with its answers") << true;
    QTest::newRow("correct disagrees")
        << 12 << QByteArray("Number of Questions Correct              :53")
        << QStringLiteral("its totals disagree with its answers") << true;
    QTest::newRow("wrong disagrees")
        << 13 << QByteArray("Number of Questions Wrong                :1")
        << QStringLiteral("its totals disagree with its answers") << true;
    // The digits have to follow the colon directly; a blank before them already makes the count
    // unreadable.
    QTest::newRow("count with a blank")
        << 12 << QByteArray("Number of Questions Correct              : 54")
        << QStringLiteral("line 87 holds no count") << true;
    QTest::newRow("count not a number")
        << 12 << QByteArray("Number of Questions Correct              :5x")
        << QStringLiteral("line 87 holds no count") << true;
    QTest::newRow("slot out of order")
        << 20 << QByteArray("Q4 /User Answered Correctly!")
        << QStringLiteral("line 95 is not a question line (question 3 belongs there)") << true;
    QTest::newRow("slot missing")
        << 71 << QByteArray()
        << QStringLiteral("line 146 is not a question line (question 54 belongs there)") << true;
    // The two wrong forms are not interchangeable: slot 31 must lack the blank before the slash,
    // and slot 30 in the next row must have it.
    QTest::newRow("slot 31 wrong with a blank")
        << 48 << QByteArray("Q31 /User Answered Wrong= x")
        << QStringLiteral("line 123 is not a question line (question 31 belongs there)") << true;
    QTest::newRow("slot 30 wrong without a blank")
        << 47 << QByteArray("Q30/User Answered Wrong= x")
        << QStringLiteral("line 122 is not a question line (question 30 belongs there)") << true;
    // One blank after the end line is enough to refuse the entry; the match is exact.
    QTest::newRow("end line changed")
        << 75 << QByteArray("--End Entry-- ")
        << QStringLiteral("line 150 is not what belongs there") << true;
}

void ResultsEntryReaderTest::malformedEntryIsSkippedAndCounted()
{
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QFETCH(bool, nameRead);
    const QByteArray good = entryBytes(allRight(QStringLiteral("Pat")));
    // The good entry after the broken one shows that reading resumes at the next begin line.
    const QByteArray bytes = good + withLine(good, line, text) + good;

    const ReadBack back = readAll(bytes);
    // The rest of the broken entry still passes through the reader after the fault, and must not
    // be counted again.
    QCOMPARE(back.unreadable, 1);
    QCOMPARE(back.entries.size(), 2);
    QVERIFY(!back.endsInsideAnEntry);
    QCOMPARE(back.problems.size(), 1);
    const EntryProblem& problem = back.problems.front();
    // An entry is located by its begin line, two bytes after the CR LF of the empty line that
    // opens it.
    QCOMPARE(problem.entryOffset, good.size() + 2);
    QCOMPARE(problemReason(problem, lineNumberAt(bytes, problem.lineOffset)), reason);
    QCOMPARE(problem.nameRead, nameRead);
    QCOMPARE(problem.learnerName, nameRead ? QStringLiteral("Pat") : QString());
}

void ResultsEntryReaderTest::textBetweenEntriesIsIgnored()
{
    const QByteArray good = entryBytes(allRight(QStringLiteral("Pat")));
    // The last stray CR joins the empty first line of the entry, which must still be read. After
    // it, an end line and a question line outside an entry count as stray text, not as problems.
    const ReadBack back = readAll("stray text\n\r\n\r" + good +
                                  "--End Entry--\r\nQ1 /User Answered Correctly!\n" + good);
    QCOMPARE(back.entries.size(), 2);
    QCOMPARE(back.unreadable, 0);
}

void ResultsEntryReaderTest::entryBrokenByABeginLineStartsAnewThere()
{
    const QByteArray good = entryBytes(allRight(QStringLiteral("Pat")));
    {
        // The begin line where the end line belongs.
        QList<QByteArray> lines = good.split('\n');
        // The higher index goes first, so that 73 still means the same line. The empty piece after
        // the last LF stays, so `cut` is 73 whole lines and ends in LF.
        lines.removeAt(74);
        lines.removeAt(73);
        const QByteArray cut = lines.join('\n');
        const QByteArray bytes = cut.left(cut.size()) + good.mid(2);
        const ReadBack back = readAll(bytes);
        // The begin line that breaks the first entry also opens the second, which is then read in
        // full.
        QCOMPARE(back.entries.size(), 1);
        QCOMPARE(problemReason(back.problems.front(),
                               lineNumberAt(bytes, back.problems.front().lineOffset)),
                 QStringLiteral("it breaks off at line 74, where another entry begins"));
    }
    const qsizetype half = good.indexOf("Q20 ");
    const QByteArray bytes = good.left(half) + good;
    const ReadBack back = readAll(bytes);
    QCOMPARE(back.unreadable, 1);
    QCOMPARE(back.entries.size(), 1);
    QCOMPARE(
        problemReason(back.problems.front(), lineNumberAt(bytes, back.problems.front().lineOffset)),
        QStringLiteral("line 37 is not a question line (question 20 belongs there)"));
}

void ResultsEntryReaderTest::windows1252NameAndAnswerDecode()
{
    QByteArray entry = entryBytes(allRight(QStringLiteral("Pat")));
    // An E9 byte followed by a plain "e" is not valid UTF-8; in Windows-1252 it is U+00E9. The
    // literal is split because "\xe9e" would be read as one longer hex escape.
    entry = withLine(entry, 6,
                     "Completed By             :Ren\xe9"
                     "e");
    // "Q1 /" occurs in the line of slot 1 alone, not in those of slots 10 to 19, so replace()
    // changes one line. Bytes 93 and 94 are the curly quotes of Windows-1252.
    entry.replace("Q1 /User Answered Correctly!", "Q1 /User Answered Wrong= \x93x\x94");
    // Slot 1 is wrong now, so the totals have to follow, 53 correct and 1 wrong; otherwise the
    // entry would be refused for disagreeing with its answers.
    entry.replace("Correct              :54", "Correct              :53");
    entry.replace("Wrong                :0", "Wrong                :1");

    const ReadBack back = readAll(entry);
    QCOMPARE(back.entries.size(), 1);
    QCOMPARE(back.entries[0].learnerName, QStringLiteral("Ren\u00e9e"));
    QCOMPARE(back.entries[0].typed[0], QStringLiteral("\u201cx\u201d"));
}

void ResultsEntryReaderTest::openEntryKnowsWhereItBegan()
{
    const QByteArray good = entryBytes(allRight(QStringLiteral("Pat")));
    const QByteArray bytes = good + good.left(good.indexOf("Q20 "));
    ResultsEntryReader reader;
    // The callback does nothing, since this test looks only at the state the reader is left in
    // after the last line.
    feedLines(reader, bytes, [](ResultsEntryReader::Fed) {});
    QVERIFY(reader.inEntry());
    QCOMPARE(reader.entryStart(), good.size() + 2); // past the empty first line
    const EntryProblem cut = reader.endsInside();
    QCOMPARE(cut.entryOffset, good.size() + 2);
    QCOMPARE(cut.learnerName, QStringLiteral("Pat"));
    // This reason names no line, so the line number passed is of no account and 0 will do.
    QCOMPARE(problemReason(cut, 0), QStringLiteral("the file ends inside it"));
    // reset() drops the open entry, so the reader no longer reports being inside one.
    reader.reset();
    QVERIFY(!reader.inEntry());
}

// Runs the tests without an application object. The moc file is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(ResultsEntryReaderTest)
#include "tst_resultsentryreader.moc"
