// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/answerscsv.h"
#include "summary/core/classsummary.h"
#include "summary/core/resultsfollower.h"
#include "summary/core/resultsstore.h"
#include "summary/core/runanswers.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace summary;

namespace {

// Checks that a run's typed answers can be read back from the results file, that a file changed
// since is reported, and that the answers CSV has the right bytes and row order. Entries are built
// as bytes, written to a temporary 731.dat and read back by readRunAnswers, which is given the
// run's offset, time, learner key and right slots to compare. Where a store is needed, a
// ResultsFollower fills it, and readMore() has to run before the store is used.
QDateTime at(int day)
{
    return QDateTime(QDate(2026, 9, day), QTime(9, 0), Qt::UTC);
}

// Slots count from 1 and bits from 0: rightBut({2, 31, 54}) clears bits 1, 30 and 53 and leaves
// the rest right. An empty list means all 54 are right.
SlotResults rightBut(std::initializer_list<int> wrongSlots)
{
    SlotResults right;
    right.set();
    for (int slot : wrongSlots)
        right.reset(std::size_t(slot - 1));
    return right;
}

// An entry's "--Begin Entry--" stands after its first line, which is empty.
constexpr qint64 BeginLineOffset = 2;

} // namespace

// Lets RunOrder be a test table column. The macro has to stand outside any namespace, hence the
// full name.
Q_DECLARE_METATYPE(summary::RunOrder)

class RunAnswersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAreReadBackAsTheWriterWroteThem();
    void everyRunOfTheStoreReadsBackAtItsOffset();
    void aFileThatChangedSaysSo_data();
    void aFileThatChangedSaysSo();
    void aMissingFileSaysWhy();
    void answersCsvByteForByte();
    void answersRowsInTheRunsTablesOrder_data();
    void answersRowsInTheRunsTablesOrder();
};

void RunAnswersTest::answersAreReadBackAsTheWriterWroteThem()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    // This entry only takes up room, so that the run looked for starts at an offset other than
    // that of the file's first entry.
    const QByteArray first = summaryEntry(QStringLiteral("Noah"), at(1));
    // The three kinds of wrong answer that could get lost: a plain word, nothing typed, and a text
    // whose accent and trailing space must survive.
    const QMap<int, QString> typed{
        {2, QStringLiteral("homonym")}, {31, QString()}, {54, QStringLiteral("Homónyms ")}};
    QVERIFY(writeFile(path, first + summaryEntry(QStringLiteral(" noah "), at(2), typed)));

    // The key comes from "Noah" while the entry says " noah ": the key ignores case and outer
    // spaces, so they count as the same learner.
    const RunAnswers answers =
        readRunAnswers(path, {.offset = first.size() + BeginLineOffset,
                              .completedAt = at(2),
                              .learnerKey = ResultsStore::learnerKey(QStringLiteral("Noah")),
                              .right = rightBut({2, 31, 54})});
    QVERIFY2(answers.ok(), qPrintable(answers.problem));
    // The name comes back as typed, spaces included, not in the form of the key.
    QCOMPARE(answers.entry.learnerName, QStringLiteral(" noah "));
    QCOMPARE(answers.entry.completedAt, at(2));
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        QCOMPARE(answers.entry.right[std::size_t(slot - 1)], !typed.contains(slot));
        // For a slot not in the map, value() gives an empty text, so right answers are expected to
        // have no typed text. Slot 31 is empty too; only its right bit tells the two apart.
        QCOMPARE(answers.entry.typed[std::size_t(slot - 1)], typed.value(slot));
    }
}

void RunAnswersTest::everyRunOfTheStoreReadsBackAtItsOffset()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QByteArray bytes;
    // Day n leaves slot n wrong with the text "wrong n", so each run can be told by its answer.
    // The names repeat after three days, which gives each learner two runs.
    for (int day = 1; day <= 6; ++day)
        bytes += summaryEntry(QStringLiteral("Learner %1").arg(day % 3), at(day),
                              {{day, QStringLiteral("wrong %1").arg(day)}});
    // The leading text shifts all entries, so an offset counted from the first entry instead of
    // the start of the file would fail.
    QVERIFY(writeFile(path, "text before the entries\r\n" + bytes));
    // The file is written as 731.dat but asked for as 731.DAT, so the follower must find it
    // whatever the case of its name.
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    QCOMPARE(int(follower.store().runs().size()), 6);
    for (int run = 0; run < 6; ++run) {
        const RunAnswers answers = readRunAnswers(path, runIdentity(follower.store(), run));
        QVERIFY2(answers.ok(), qPrintable(answers.problem));
        QCOMPARE(answers.entry.typed[std::size_t(run)], QStringLiteral("wrong %1").arg(run + 1));
    }
}

void RunAnswersTest::aFileThatChangedSaysSo_data()
{
    QTest::addColumn<QByteArray>("fileNow");
    QTest::addColumn<qint64>("offset");
    // The run that the test asks for: Noah, day 1, slot 5 wrong. The rows below each spoil one
    // thing about it.
    const QByteArray noah = summaryEntry(QStringLiteral("Noah"), at(1), {{5, QStringLiteral("x")}});
    QTest::newRow("another learner's run there now")
        << summaryEntry(QStringLiteral("Emma"), at(1), {{5, QStringLiteral("x")}})
        << BeginLineOffset;
    QTest::newRow("another run of the same learner there now")
        << summaryEntry(QStringLiteral("Noah"), at(3), {{5, QStringLiteral("x")}})
        << BeginLineOffset;
    QTest::newRow("other answers there now")
        << summaryEntry(QStringLiteral("Noah"), at(1), {{6, QStringLiteral("x")}})
        << BeginLineOffset;
    // Offset 7 falls after "--Beg", in the middle of the begin line.
    QTest::newRow("the offset falls inside an entry") << noah << BeginLineOffset + 5;
    QTest::newRow("the offset is past the end") << noah << qint64(noah.size() + 100);
    // The end line with its CR LF is 15 bytes, so cutting 20 removes it and a little of what
    // stands before.
    QTest::newRow("the file now ends inside the entry")
        << noah.left(noah.size() - 20) << BeginLineOffset;
    // With slot 5 wrong the total is 53; 54 contradicts the entry's own answers, though learner,
    // time and slots still match. replace() works in place, hence the copy.
    QTest::newRow("an entry whose totals were changed")
        << QByteArray(noah).replace("Correct              :53", "Correct              :54")
        << BeginLineOffset;
}

void RunAnswersTest::aFileThatChangedSaysSo()
{
    QFETCH(QByteArray, fileNow);
    QFETCH(qint64, offset);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QVERIFY(writeFile(path, fileNow));
    const RunAnswers answers = readRunAnswers(path, {.offset = offset,
                                                     .completedAt = at(1),
                                                     .learnerKey = QStringLiteral("noah"),
                                                     .right = rightBut({5})});
    QVERIFY(!answers.ok());
    QVERIFY2(answers.problem.startsWith(QStringLiteral("The results file has changed")),
             qPrintable(answers.problem));
}

void RunAnswersTest::aMissingFileSaysWhy()
{
    QTemporaryDir folder;
    // The other fields keep their defaults, since there is no entry to compare them with.
    const RunAnswers answers =
        readRunAnswers(folder.filePath(QStringLiteral("731.dat")), {.offset = BeginLineOffset});
    QVERIFY(!answers.ok());
    // Only the start is compared, because the reason after the colon depends on the system.
    QVERIFY2(answers.problem.startsWith(QStringLiteral("731.dat could not be read: ")),
             qPrintable(answers.problem));
}

void RunAnswersTest::answersCsvByteForByte()
{
    // The first name needs quoting for its comma and has a letter outside ASCII; the second would
    // be taken for a formula by a spreadsheet.
    const QByteArray csv = answersCsvText({
        {QStringLiteral("Zoë, B"), QDateTime(QDate(2026, 9, 1), QTime(9, 5), Qt::UTC),
         rightBut({1, 54})},
        {QStringLiteral("=HYPERLINK(\"x\")"), QDateTime(QDate(2026, 9, 2), QTime(14, 0), Qt::UTC),
         rightBut({})},
    });
    // A 1 is a right answer, a 0 a wrong one: slots 1 and 54 wrong give 52 and 2, with a 0 at both
    // ends of the row. A name that starts with = gets an apostrophe in front so that it stays
    // text, and quotes inside a field are doubled. The ë is two UTF-8 bytes, and lines end in CR
    // LF.
    QByteArray expected =
        "Learner,Completed,Correct,Wrong,Q1,Q2,Q3,Q4,Q5,Q6,Q7,Q8,Q9,Q10,Q11,Q12,Q13,Q14,Q15,Q16,"
        "Q17,Q18,Q19,Q20,Q21,Q22,Q23,Q24,Q25,Q26,Q27,Q28,Q29,Q30,Q31,Q32,Q33,Q34,Q35,Q36,Q37,Q38,"
        "Q39,Q40,Q41,Q42,Q43,Q44,Q45,Q46,Q47,Q48,Q49,Q50,Q51,Q52,Q53,Q54\r\n"
        "\"Zo\xC3\xAB, B\",2026-09-01 09:05,52,2,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
        "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0\r\n"
        "\"'=HYPERLINK(\"\"x\"\")\",2026-09-02 14:00,54,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"
        ",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n";
    QCOMPARE(csv, expected);
}

void RunAnswersTest::answersRowsInTheRunsTablesOrder_data()
{
    QTest::addColumn<RunOrder>("order");
    QTest::addColumn<QStringList>("learners");
    QTest::addColumn<QList<int>>("days");
    // The flag true means descending. Day 1 was typed as "Ben", yet both of the learner's runs
    // show the later spelling "ben".
    QTest::newRow("completed, newest first")
        << RunOrder{RunSortKey::Completed, true} << texts({"ben", "Student 10", "Student 2", "ben"})
        << QList<int>{4, 3, 2, 1};
    // Names by the learner-name order, numbers by their value; ties in file order.
    QTest::newRow("learner, A to Z")
        << RunOrder{RunSortKey::Learner, false} << texts({"ben", "ben", "Student 2", "Student 10"})
        << QList<int>{1, 4, 2, 3};
    // Student 2 has two wrong, the runs of days 1 and 4 one each, Student 10 none. The tie keeps
    // day 1 before day 4: descending order does not turn ties round.
    QTest::newRow("wrong, highest first")
        << RunOrder{RunSortKey::Wrong, true} << texts({"Student 2", "ben", "ben", "Student 10"})
        << QList<int>{2, 1, 4, 3};
}

// The CSV's order is worked out from the summary alone, as the Runs table sorts.
void RunAnswersTest::answersRowsInTheRunsTablesOrder()
{
    QFETCH(RunOrder, order);
    QFETCH(QStringList, learners);
    QFETCH(QList<int>, days);
    QTemporaryDir folder;
    QVERIFY(writeFile(QDir(folder.path()).filePath(QStringLiteral("731.dat")),
                      summaryEntry(QStringLiteral("Ben"), at(1), {{1, QStringLiteral("x")}}) +
                          summaryEntry(QStringLiteral("Student 2"), at(2),
                                       {{1, QStringLiteral("x")}, {2, QStringLiteral("y")}}) +
                          summaryEntry(QStringLiteral("Student 10"), at(3)) +
                          summaryEntry(QStringLiteral("ben"), at(4), {{5, QStringLiteral("x")}})));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    // The summary and the store must come from the same read, as the rows are put together from
    // both.
    const std::vector<AnswersRow> rows =
        answersRows(summarize(follower.store(), {}), follower.store(), order);
    QStringList shownLearners;
    QList<int> shownDays;
    for (const AnswersRow& row : rows) {
        shownLearners.append(row.learner);
        shownDays.append(row.completedAt.date().day());
    }
    QCOMPARE(shownLearners, learners);
    QCOMPARE(shownDays, days);
}

QTEST_GUILESS_MAIN(RunAnswersTest)
#include "tst_runanswers.moc"
