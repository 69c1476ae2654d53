// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsfollower.h"
#include "summary/core/summarydetail.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace summary;

namespace {

// Checks the details shown for one learner and for one question, over a small class whose runs
// turn on slot 11. readClass writes the entries to a temporary file and has a follower read them;
// each test then summarizes the store and asks for a detail from store and summary together. The
// summary's date range decides which runs the detail counts.
QDateTime at(int day)
{
    return QDateTime(QDate(2026, 9, day), QTime(9, 0), Qt::UTC);
}

// Slot 11's right answer is THEIR.
QByteArray classFile()
{
    // Runs are numbered from 0 in file order: Noah has 0 and 2, Emma 1, the run without a name is
    // 3, and Ava's 4 is all right.
    return summaryEntry(QStringLiteral("Noah"), at(1),
                        {{11, QStringLiteral("there")}, {12, QStringLiteral("x")}}) +
           summaryEntry(QStringLiteral("Emma"), at(2), {{11, QStringLiteral("There")}}) +
           summaryEntry(QStringLiteral("noah"), at(3), {{11, QStringLiteral("they're")}}) +
           summaryEntry(QString(), at(3), {{11, QString()}}) +
           summaryEntry(QStringLiteral("Ava"), at(4));
}

// Holds the folder and its follower for as long as a test uses the store, which the follower owns.
struct Read
{
    // Declared first so that it is destroyed last: the folder is deleted after the follower is
    // gone.
    QTemporaryDir folder;
    std::unique_ptr<ResultsFollower> follower;
};

std::unique_ptr<Read> readClass()
{
    auto read = std::make_unique<Read>();
    writeFile(read->folder.filePath(QStringLiteral("731.dat")), classFile());
    read->follower =
        std::make_unique<ResultsFollower>(QDir(read->folder.path()), QStringLiteral("731.DAT"));
    // Until this runs the store is empty.
    read->follower->readMore();
    return read;
}

} // namespace

class SummaryDetailTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void learnerDetailHoldsTheirRunsAndMisses();
    void questionDetailCountsEveryAnswerAndNamesLatestWrongOnes();
    void aDateRangeNarrowsTheDetail();
    void rightAnswersAndSlot31();
};

void SummaryDetailTest::learnerDetailHoldsTheirRunsAndMisses()
{
    const auto read = readClass();
    const ResultsStore& store = read->follower->store();
    const LearnerDetail noah = learnerDetail(store, summarize(store, {}), QStringLiteral("noah"));
    // The name is the latest spelling, from run 2, not the "Noah" of run 0.
    QCOMPARE(noah.name, QStringLiteral("noah"));
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(noah.runs, (std::vector<int>{0, 2}));
    // Index 10 is slot 11, missed in both runs; index 11 is slot 12, missed once.
    QCOMPARE(noah.missed[10], 2);
    QCOMPARE(noah.missed[11], 1);
    const QList<MissedQuestion> missed = mostMissed(noah, 5);
    // Up to five were asked for, but questions never missed are left out.
    QCOMPARE(missed.size(), 2);
    QCOMPARE(missed[0].slot, 11);
    QCOMPARE(missed[0].times, 2);
    QCOMPARE(missed[1].slot, 12);
    QCOMPARE(mostMissed(noah, 1).size(), 1);

    // A key that is not in the class gives an empty detail, not an error.
    QVERIFY(learnerDetail(store, summarize(store, {}), QStringLiteral("zoe")).runs.empty());
}

void SummaryDetailTest::questionDetailCountsEveryAnswerAndNamesLatestWrongOnes()
{
    const auto read = readClass();
    const ResultsStore& store = read->follower->store();
    const QuestionDetail question =
        questionDetail(store, summarize(store, {}), 11, read->follower->path());
    QCOMPARE(question.runs, 5);
    // Five runs give four texts, as "there" and "There" are counted as one: 1 + 2 + 1 + 1.
    QCOMPARE(question.answers.size(), 4);
    // The right answer leads although THERE was given more often; the wrong ones follow by count.
    QCOMPARE(question.answers[0].text, QStringLiteral("THEIR"));
    QVERIFY(question.answers[0].right);
    QCOMPARE(question.answers[0].runs, 1);
    QCOMPARE(question.answers[1].text, QStringLiteral("THERE"));
    QCOMPARE(question.answers[1].runs, 2);
    // Tied with THEY'RE at one run each, and ahead of it although its run is later in the file.
    QCOMPARE(question.answers[2].text, QStringLiteral("(empty)"));
    QCOMPARE(question.answers[3].text, QStringLiteral("THEY'RE"));
    // Noah's latest run gave THEY'RE; his first THERE is not his latest.
    QCOMPARE(question.latest.size(), 3);
    // Ava is not listed, as her latest answer is right. The learners stand in the order of their
    // answers above: THERE, (empty), THEY'RE.
    QCOMPARE(question.latest[0].learner, QStringLiteral("Emma"));
    QCOMPARE(question.latest[0].answer, QStringLiteral("THERE"));
    QCOMPARE(question.latest[1].learner, QStringLiteral("(no name)"));
    QCOMPARE(question.latest[2].learner, QStringLiteral("noah"));
    QCOMPARE(question.latest[2].answer, QStringLiteral("THEY'RE"));
}

void SummaryDetailTest::aDateRangeNarrowsTheDetail()
{
    const auto read = readClass();
    const ResultsStore& store = read->follower->store();
    // No start is given, so the range is open there and keeps runs 0 and 1.
    const ClassSummary firstTwoDays = summarize(store, {.to = QDate(2026, 9, 2)});
    QCOMPARE(learnerDetail(store, firstTwoDays, QStringLiteral("noah")).runs, std::vector<int>{0});
    const QuestionDetail question = questionDetail(store, firstTwoDays, 11, read->follower->path());
    // Nobody gave THEIR in these two days, yet it still has its place at index 0, with THERE after
    // it.
    QCOMPARE(question.answers.size(), 2);
    QCOMPARE(question.answers[1].runs, 2);
    // Noah's first run is the latest within the range, so his THERE now counts beside Emma's.
    QCOMPARE(question.latest.size(), 2);
}

void SummaryDetailTest::rightAnswersAndSlot31()
{
    QCOMPARE(rightAnswer(9), QStringLiteral("BUY, FOR"));
    // A slot without a peculiarity in its form gets an empty note.
    QVERIFY(slotFormNote(30).isEmpty());
    QVERIFY(slotFormNote(31).contains(QStringLiteral("Q31/User Answered Wrong")));
}

QTEST_GUILESS_MAIN(SummaryDetailTest)
#include "tst_summarydetail.moc"
