// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/entryproblems.h"
#include "summary/core/resultsfollower.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace summary;

namespace {

// Checks that entries which cannot be read are reported with their line and reason, and that a
// flood of them stays bounded. The first test joins six entries, four of them spoilt in different
// ways, lets a ResultsFollower read the file and compares the lines made from its problems. The
// second fills EntryProblems directly, without a file.
QDateTime at(int day)
{
    return QDateTime(QDate(2026, 9, day), QTime(9, 0), Qt::UTC);
}

// The entry with its line `number` (1 to 75) replaced.
QByteArray withLine(const QByteArray& entry, int number, const QByteArray& line)
{
    // Splitting at the line feed leaves a carriage return at the end of each piece, so the new
    // line needs its own. The number of lines stays the same, which keeps the line numbers of
    // later entries predictable.
    QList<QByteArray> lines = entry.split('\n');
    lines[number - 1] = line + '\r';
    return lines.join('\n');
}

} // namespace

class EntryProblemsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachUnreadableEntryIsNamedWithItsReason();
    void manyProblemsAreCountedButFewKept();
};

void EntryProblemsTest::eachUnreadableEntryIsNamedWithItsReason()
{
    const QByteArray noah = summaryEntry(QStringLiteral("Noah"), at(1));
    const QByteArray emma = summaryEntry(QStringLiteral("Emma"), at(2), {{4, QStringLiteral("x")}});
    const QByteArray bytes =
        noah +                                                              // lines 1-75
        withLine(emma, 31, "Q14 /User Answered Wrong") +                    // 76-150
        withLine(noah, 5, "Completed On             :13-01-202609:00:00") + // 151-225
        QByteArray(emma).replace("Wrong                :1", "Wrong                :2") + // 226-300
        summaryEntry(QString(), at(3)) +                                                 // 301-375
        noah.left(noah.indexOf("Q40 "));                                                 // 376-
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("731.dat")), bytes));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();

    QCOMPARE(follower.unreadableEntries(), 4);
    QCOMPARE(problemLines(follower.path(), follower.problems()),
             (QStringList{
                 QStringLiteral("Line 77, Emma: line 106 is not a question line (question 14 "
                                "belongs there)"),
                 QStringLiteral("Line 152: the date on line 155 cannot be read"),
                 QStringLiteral("Line 227, Emma: its totals disagree with its answers"),
                 QStringLiteral("Line 377, Noah: the file ends inside it"),
             }));
}

void EntryProblemsTest::manyProblemsAreCountedButFewKept()
{
    EntryProblems problems;
    for (int i = 0; i < EntryProblems::MaxKept + 5; ++i)
        problems.add({.entryOffset = i});
    // The list is already full when this one is appended, so it raises the count to MaxKept + 6
    // but is not kept. The last kept offset stays MaxKept - 1: the earliest problems win.
    EntryProblems later;
    later.add({.entryOffset = -1});
    problems.append(later);
    QCOMPARE(problems.count(), EntryProblems::MaxKept + 6);
    QCOMPARE(int(problems.kept().size()), EntryProblems::MaxKept);
    QCOMPARE(problems.kept().back().entryOffset, EntryProblems::MaxKept - 1);
}

QTEST_GUILESS_MAIN(EntryProblemsTest)
#include "tst_entryproblems.moc"
