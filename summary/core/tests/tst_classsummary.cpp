// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/error.h"
#include "summary/core/classsummary.h"
#include "summary/core/csvtext.h"
#include "summary/core/resultsfollower.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

using namespace summary;

// Tests how results files of practice runs become class figures, from the bytes on disk to the
// summary line and CSV text. Most tests build entries with summaryEntry, write them to 731.dat in
// a temporary folder, let a ResultsFollower read them into its store and pass that store to
// summarize. The follower tests then append to, cut short, replace or remove the file and call
// readMore again, checking that the store and the count of unreadable entries keep up. Two tests
// compare results built up step by step with those worked out in one go.
Q_DECLARE_METATYPE(summary::SummaryFilter)

namespace {

// The day is a day of September 2026, so it has to stay within 1 to 30 to give a valid time. Runs
// are ordered by these times in the tests, not by their place in the file.
QDateTime at(int day, int hour = 9, int minute = 0)
{
    return QDateTime(QDate(2026, 9, day), QTime(hour, minute), Qt::UTC); // as the reader gives it
}

// Reads `bytes` as a results file and sums it up.
struct Summed
{
    // The unreadable count stands beside the summary because it comes from the follower; summarize
    // sees just the store, which holds the entries that could be read.
    ClassSummary summary;
    int unreadable = 0;
};

// Goes through a real file, so that parsing, grouping and filtering are tested together. The file
// is written as 731.dat but asked for as 731.DAT, so the follower has to find it whatever the case
// of its name. The folder is deleted on return, after the figures have been taken.
Summed sumUp(const QByteArray& bytes, const SummaryFilter& filter = {})
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("731.dat")), bytes);
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    return {summarize(follower.store(), filter), follower.unreadableEntries()};
}

// Marks slots 1 to count as answered wrongly with "x". A run has 54 slots, so wrongIn(10) leaves
// 44 right answers; a count of 0 gives an empty map, a run without mistakes. Slot 1 is therefore
// wrong in each run whose count is above 0, which several tests rely on.
QMap<int, QString> wrongIn(int count)
{
    QMap<int, QString> wrong;
    for (int slot = 1; slot <= count; ++slot)
        wrong.insert(slot, QStringLiteral("x"));
    return wrong;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is not a
// test: it supplies the rows for the slot of the same name without that ending, so the two have to
// be renamed together.
class ClassSummaryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void learnersAreGroupedIgnoringCaseAndBlanks();
    void learnerFigures();
    void commonWrongAnswersCompareUpperCasedAndBreakTiesByText();
    void filterAppliesToEveryTable_data();
    void filterAppliesToEveryTable();
    void needsHelpBelowTheThreshold_data();
    void needsHelpBelowTheThreshold();
    void summaryLineCountsRunsLearnersAndUnreadableEntries();
    void questionsNameTheirDrillAndSentence();
    void learnerNamesOrderByNumberValueIgnoringCaseAndBlanks();
    void nameOrderFollowsLearnersAsTheyComeAndRename_data();
    void nameOrderFollowsLearnersAsTheyComeAndRename();
    void figuresFollowedRunByRunAreThoseOfOneRead_data();
    void figuresFollowedRunByRunAreThoseOfOneRead();

    void followerReadsOnlyWhatWasAppended();
    void followerReadsAPartialLastEntryAgainOnceComplete();
    void followerStartsAgainWhenTheFileShrinksOrIsReplaced();
    void followerWithoutAFileOrWithAnUnreadableOne();
    void followerReadingALargeFileInPartsMissesNothing();

    void csvQuotesWhatNeedsQuotingAndDefusesFormulas();
};

void ClassSummaryTest::learnersAreGroupedIgnoringCaseAndBlanks()
{
    // The three spellings differ in case and in blanks before, inside and after the name, yet make
    // one learner. The run of the 3rd stands second in the file, so the name shown must be picked
    // by time and not by file order.
    const Summed summed =
        sumUp(summaryEntry(QStringLiteral(" student  7"), at(2)) +
              summaryEntry(QStringLiteral("Student 7"), at(3)) +
              summaryEntry(QStringLiteral("STUDENT 7 "), at(1)) + summaryEntry(QString(), at(1)) +
              summaryEntry(QStringLiteral("   "), at(2)));
    QCOMPARE(summed.summary.learners.size(), 2);
    QCOMPARE(summed.summary.learners[0].name, QStringLiteral("Student 7")); // the latest run's
    QCOMPARE(summed.summary.learners[0].runs, 3);
    // An empty name and one of blanks alone fall into the same group, which comes after the named
    // learner.
    QCOMPARE(summed.summary.learners[1].name, QStringLiteral("(no name)"));
    QCOMPARE(summed.summary.learners[1].runs, 2);
}

void ClassSummaryTest::learnerFigures()
{
    const Summed summed = sumUp(summaryEntry(QStringLiteral("Pat"), at(3), wrongIn(10)) +
                                summaryEntry(QStringLiteral("Pat"), at(5), wrongIn(4)) +
                                summaryEntry(QStringLiteral("Pat"), at(4, 14, 5), wrongIn(2)));
    // With 10, 4 and 2 wrong of 54, the runs have 44, 50 and 52 right. The best is 52, and the
    // average is 146 / 3 = 48.67, shown as 48.7.
    const LearnerSummary& pat = summed.summary.learners.value(0);
    QCOMPARE(pat.runs, 3);
    QCOMPARE(pat.latest, 50); // the run of the 5th, although the file lists it second
    QCOMPARE(pat.best, 52);
    QCOMPARE(oneDecimal(pat.average), QStringLiteral("48.7"));
    // First and last run also go by time: the run of the 4th is last in the file but is neither.
    QCOMPARE(pat.firstRun, at(3));
    QCOMPARE(pat.lastRun, at(5));
    QCOMPARE(summaryDateText(at(4, 14, 5)), QStringLiteral("2026-09-04 14:05"));
}

void ClassSummaryTest::commonWrongAnswersCompareUpperCasedAndBreakTiesByText()
{
    // Eight runs each get slot 2 wrong with a different text. Upper-casing a to z leaves six
    // answers: A and B twice, and the empty one, C, é and É once each.
    QByteArray bytes;
    for (const char* typed : {"b", "a", "A", "B", "", "c", "\u00e9", "\u00c9"})
        bytes += summaryEntry(QStringLiteral("Pat"), at(1), {{2, QString::fromUtf8(typed)}});
    const Summed summed = sumUp(bytes);
    // The list counts from 0 while slots count from 1, so index 1 is slot 2.
    const QuestionSummary& q2 = summed.summary.questions[1];
    QCOMPARE(q2.wrong, 8);
    QCOMPARE(q2.wrongPercent, 100.0);
    // Only a to z are upper-cased, as the checker does: é and É stay apart.
    const QList<CommonAnswer> expected{
        {QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}, {QStringLiteral("(empty)"), 1}};
    QCOMPARE(q2.commonWrong, expected);
    QCOMPARE(commonWrongText(q2.commonWrong), QStringLiteral("A (2); B (2); (empty) (1)"));
    QCOMPARE(summed.summary.questions[0].wrong, 0);
    QVERIFY(summed.summary.questions[0].commonWrong.isEmpty());
}

void ClassSummaryTest::filterAppliesToEveryTable_data()
{
    QTest::addColumn<SummaryFilter>("filter");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("learners");
    QTest::addColumn<int>("wrongInSlot1");

    // The numbers follow from the four runs in the test below: Alex on the 1st and 3rd, Sam twice
    // on the 2nd. Slot 1 is wrong in all but Alex's run of the 3rd, hence 4 runs, 2 learners and 3
    // wrong without a filter.
    QTest::newRow("no filter") << SummaryFilter{} << 4 << 2 << 3;
    // Both ends of the range are inclusive, and the end covers its whole day: Sam's run at 23:59
    // on the 2nd has to count.
    QTest::newRow("one day") << SummaryFilter{QDate(2026, 9, 2), QDate(2026, 9, 2), {}} << 2 << 1
                             << 2;
    // An invalid QDate leaves that end of the range open, as an empty text leaves the learners
    // unrestricted.
    QTest::newRow("from a day on") << SummaryFilter{QDate(2026, 9, 3), {}, {}} << 1 << 1 << 0;
    QTest::newRow("up to a day") << SummaryFilter{{}, QDate(2026, 9, 1), {}} << 1 << 1 << 1;
    QTest::newRow("learner text, any case and blanks")
        << SummaryFilter{{}, {}, QStringLiteral("  ALEX ")} << 2 << 1 << 1;
    QTest::newRow("both") << SummaryFilter{QDate(2026, 9, 2), {}, QStringLiteral("sam")} << 2 << 1
                          << 2;
    // With no run left the learners table is empty, but the questions table must still have its
    // rows, since the test reads questions[0].
    QTest::newRow("nothing left") << SummaryFilter{QDate(2027, 1, 1), {}, {}} << 0 << 0 << 0;
}

void ClassSummaryTest::filterAppliesToEveryTable()
{
    QFETCH(SummaryFilter, filter);
    QFETCH(int, runs);
    QFETCH(int, learners);
    QFETCH(int, wrongInSlot1);
    const QByteArray bytes = summaryEntry(QStringLiteral("Alex"), at(1), wrongIn(1)) +
                             summaryEntry(QStringLiteral("Sam"), at(2, 8), wrongIn(1)) +
                             summaryEntry(QStringLiteral("Sam"), at(2, 23, 59), wrongIn(2)) +
                             summaryEntry(QStringLiteral("Alex"), at(3));
    const Summed summed = sumUp(bytes, filter);
    // Run count, run list, learners and questions are checked against the same filter, so that one
    // table cannot leave out runs which another still counts.
    QCOMPARE(summed.summary.runCount, runs);
    QCOMPARE(int(summed.summary.runs.size()), runs);
    QCOMPARE(summed.summary.learners.size(), learners);
    QCOMPARE(summed.summary.questions[0].wrong, wrongInSlot1);
}

void ClassSummaryTest::needsHelpBelowTheThreshold_data()
{
    QTest::addColumn<int>("latest");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("helpNeeded");

    // 70 % of 54 is 37.8, so 37 right answers (68.5 %) fall below it and 38 (70.4 %) do not.
    // Rounding the share to whole tens, for example, would blur this edge.
    QTest::newRow("37 of 54 is below 70 %") << 37 << 70 << true;
    QTest::newRow("38 of 54 is not") << 38 << 70 << false;
    // The comparison is strict: 27 of 54 is exactly 50 %, and reaching the threshold is enough.
    // For the same reason nobody is below a threshold of 0, and a full score is not below 100.
    QTest::newRow("27 of 54 is exactly 50 %") << 27 << 50 << false;
    QTest::newRow("0 with threshold 0") << 0 << 0 << false;
    QTest::newRow("54 with threshold 100") << 54 << 100 << false;
    QTest::newRow("53 with threshold 100") << 53 << 100 << true;
}

void ClassSummaryTest::needsHelpBelowTheThreshold()
{
    QFETCH(int, latest);
    QFETCH(int, threshold);
    QFETCH(bool, helpNeeded);
    // The key has to be non-empty here, because runs without a name never count as needing help.
    // The latest run decides; best and average are left at their defaults.
    QCOMPARE(needsHelp(LearnerSummary{.key = QStringLiteral("pat"), .runs = 1, .latest = latest},
                       threshold),
             helpNeeded);
}

void ClassSummaryTest::summaryLineCountsRunsLearnersAndUnreadableEntries()
{
    const QByteArray good = summaryEntry(QStringLiteral("Pat"), at(1, 8, 5)) +
                            summaryEntry(QStringLiteral("Sam"), at(2, 10, 30));
    QCOMPARE(summaryLine(sumUp(good).summary, 0),
             QStringLiteral("2 runs by 2 learners, 2026-09-01 08:05 to 2026-09-02 10:30"));

    // Entries of another module are made by swapping the module's name for one of equal length, so
    // the rest of the entry keeps its layout.
    QByteArray broken = summaryEntry(QStringLiteral("Kim"), at(3));
    broken.replace("Homonyms", "Antonyms");
    // Cuts the entry off before its end; 900 bytes must stay less than a whole entry for this to
    // be a torn one.
    const QByteArray torn = summaryEntry(QStringLiteral("Lee"), at(3)).left(900);
    // The good pair is read twice, giving 4 runs by the same 2 learners. The two broken entries
    // and the torn one make 3 unreadable, and Kim and Lee add neither a learner nor the 3rd to the
    // date range.
    const Summed summed = sumUp(good + broken + good + broken + torn);
    QCOMPARE(summed.unreadable, 3);
    QCOMPARE(summaryLine(summed.summary, summed.unreadable),
             QStringLiteral("4 runs by 2 learners, 2026-09-01 08:05 to 2026-09-02 10:30 "
                            "(3 entries could not be read)"));
    // Without runs there is no date range to show, and a single unreadable entry takes the
    // singular.
    QCOMPARE(summaryLine(sumUp(QByteArray()).summary, 1),
             QStringLiteral("0 runs by 0 learners (1 entry could not be read)"));

    // The last unnamed run has 14 of 54 right, about 26 %, so the check against 70 below would ask
    // for help if the name did not matter.
    const QByteArray unnamed = good + summaryEntry(QString(), at(2, 11)) +
                               summaryEntry(QStringLiteral("  "), at(2, 12), wrongIn(40));
    const ClassSummary withUnnamed = sumUp(unnamed).summary;
    // Unnamed runs are included in the 4 runs and in the date range, but are listed apart and not
    // counted as a learner.
    QCOMPARE(summaryLine(withUnnamed, 0),
             QStringLiteral("4 runs by 2 learners and 2 runs without a name, 2026-09-01 08:05 "
                            "to 2026-09-02 12:00"));
    // Runs without a name never need help, however low.
    for (const LearnerSummary& learner : withUnnamed.learners)
        QCOMPARE(needsHelp(learner, 70), false);
}

void ClassSummaryTest::questionsNameTheirDrillAndSentence()
{
    // Even an empty file gives a row for each question, so drill and sentence cannot depend on any
    // run having been read.
    const ClassSummary summary = sumUp(QByteArray()).summary;
    QCOMPARE(summary.questions[0].drill, 1);
    QCOMPARE(summary.questions[53].drill, 30);
    // Slots 9 and 10 belong to the same drill, so the drill number alone does not identify a
    // question; their sentences have to differ.
    QCOMPARE(summary.questions[8].drill, 7);
    QCOMPARE(summary.questions[9].drill, 7);
    for (const QuestionSummary& question : summary.questions)
        QVERIFY2(!question.sentence.isEmpty(), qPrintable(QString::number(question.slot)));
    QVERIFY(summary.questions[8].sentence != summary.questions[9].sentence);
}

void ClassSummaryTest::learnerNamesOrderByNumberValueIgnoringCaseAndBlanks()
{
    QStringList names{QStringLiteral("Student 10"), QStringLiteral("student 9"),
                      QStringLiteral(" Ana "), QStringLiteral("Student 2"), QStringLiteral("bo")};
    // Numbers in names compare by value, which puts 9 before 10, where a plain text comparison
    // would put "10" first. The strings themselves keep their blanks and case; just the comparison
    // ignores them.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareLearnerNames(a, b) < 0; });
    QCOMPARE(names, QStringList({QStringLiteral(" Ana "), QStringLiteral("bo"),
                                 QStringLiteral("Student 2"), QStringLiteral("student 9"),
                                 QStringLiteral("Student 10")}));
    QCOMPARE(compareLearnerNames(QStringLiteral("pat  lee"), QStringLiteral("PAT LEE")), 0);
}

void ClassSummaryTest::nameOrderFollowsLearnersAsTheyComeAndRename_data()
{
    QTest::addColumn<int>("batch");
    QTest::newRow("one by one") << 1;
    QTest::newRow("a few at once") << 7;
    // 500 is more than the 300 steps, so settle is not called inside the loop and everything is
    // placed by the one call after it.
    QTest::newRow("a whole read at once") << 500;
}

// Learners placed in batches (some renamed, some sharing a name's order) rank as one sort
// of all their names does, and a name not among them ranks between its neighbours.
void ClassSummaryTest::nameOrderFollowsLearnersAsTheyComeAndRename()
{
    QFETCH(int, batch);
    NameOrder order;
    QStringList names;
    // A fixed seed makes each run of the test draw the same names, so a failure can be repeated.
    QRandomGenerator random(14);
    for (int step = 0; step < 300; ++step) {
        // About one step in four renames a learner already placed; the others add a new one, whose
        // number is the next free index. The first step has nobody to rename and always adds.
        const bool rename = !names.isEmpty() && random.bounded(4) == 0;
        const int learner = rename ? int(random.bounded(int(names.size()))) : int(names.size());
        // The numbers run from 0 to 119 and "student " brings a second blank, so several learners
        // can have names that compare as equal though spelled differently.
        const QString name =
            QStringLiteral("%1 %2")
                .arg(random.bounded(2) ? QStringLiteral("Student") : QStringLiteral("student "))
                .arg(random.bounded(120));
        if (rename)
            names[learner] = name;
        else
            names.append(name);
        order.place(learner, name);
        if ((step + 1) % batch == 0)
            order.settle();
    }
    // Settles what is left of an unfinished batch before the ranks are read: with batches of 7,
    // the last call in the loop comes after step 294 and six placings are still waiting.
    order.settle();

    std::vector<int> expected(std::size_t(names.size()));
    std::iota(expected.begin(), expected.end(), 0);
    // The sort has to be stable: learners whose names compare as equal stay in the order of their
    // numbers, and the ranks are expected to break ties the same way.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return compareLearnerNames(names[a], names[b]) < 0; });
    QCOMPARE(order.ranks().size(), expected.size());
    // The two lists are inverse to each other: expected gives the learner at a rank, ranks() gives
    // the rank of a learner.
    for (std::size_t rank = 0; rank < expected.size(); ++rank)
        QCOMPARE(order.ranks()[std::size_t(expected[rank])], int(rank));

    // No learner has this name, so its rank is a number between two whole ranks. Comparing a
    // learner's rank with it must give the same answer as comparing the names.
    const double between = order.rankOfName(QStringLiteral("Student 60a"));
    for (std::size_t learner = 0; learner < expected.size(); ++learner) {
        const bool before =
            compareLearnerNames(names[qsizetype(learner)], QStringLiteral("Student 60a")) < 0;
        QCOMPARE(order.ranks()[learner] < between, before);
    }
}

void ClassSummaryTest::figuresFollowedRunByRunAreThoseOfOneRead_data()
{
    QTest::addColumn<SummaryFilter>("filter");
    QTest::newRow("every run") << SummaryFilter{};
    QTest::newRow("from the 4th") << SummaryFilter{.from = QDate(2026, 9, 4)};
    // The text "1" matches Learner 1, 10 and 11, which are too few learners for a discrimination
    // index; the test expects none for this row.
    QTest::newRow("to the 5th, learners with a 1")
        << SummaryFilter{.to = QDate(2026, 9, 5), .learnerText = QStringLiteral("1")};
}

// Twelve learners, each run appended and summed up by itself: a later entry with an earlier
// time is not the learner's latest run, runs without a name are no learner's, and the
// discrimination index and each learner's runs beside the days follow every run.
void ClassSummaryTest::figuresFollowedRunByRunAreThoseOfOneRead()
{
    QFETCH(SummaryFilter, filter);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QVERIFY(writeFile(path, {}));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    SummaryAccumulator accumulator(filter);
    for (int run = 0; run < 60; ++run) {
        // 7 and 13 share no factor, so each 13 runs in a row visit all 13 learners. The days jump
        // likewise: Learner 7 has run 14 on the 8th and then run 27 on the 1st, so the later entry
        // is the earlier run.
        const int learner = (run * 7) % 13; // learner 12 has no name
        const QString name = learner == 12 ? QString() : QStringLiteral("Learner %1").arg(learner);
        const int day = 1 + (run * 5) % 9;
        QVERIFY(appendToFile(path, summaryEntry(name, at(day, 9, run % 60), wrongIn(run % 23))));
        follower.readMore();
        // The new runs are added and the summary is asked for after each entry, so every step
        // builds on the figures of the one before. Asking once at the end would not test that.
        accumulator.addNewRuns(follower.store());
        accumulator.summary(follower.store());
    }
    const ClassSummary& followed = accumulator.current();
    const ClassSummary once = summarize(follower.store(), filter);
    QVERIFY(once.runCount > 0);
    QCOMPARE(once.discrimination[0].has_value(), filter.learnerText.isEmpty()); // 3 learners
    QCOMPARE(followed.runCount, once.runCount);
    for (int slot = 0; slot < drill::SlotCount; ++slot)
        QCOMPARE(discriminationText(followed.discrimination[std::size_t(slot)]),
                 discriminationText(once.discrimination[std::size_t(slot)]));
    QCOMPARE(followed.learners.size(), once.learners.size());
    for (qsizetype row = 0; row < once.learners.size(); ++row)
        QCOMPARE(followed.learners[row].latestRun, once.learners[row].latestRun);
    QCOMPARE(followed.activity.size(), once.activity.size());
    for (qsizetype learner = 0; learner < once.activity.size(); ++learner) {
        QCOMPARE(followed.activity[learner].runsInFile, once.activity[learner].runsInFile);
        QCOMPARE(followed.activity[learner].runsInRange, once.activity[learner].runsInRange);
        QCOMPARE(followed.activity[learner].latestBefore, once.activity[learner].latestBefore);
    }

    // The index is that of each named learner's latest run, worked out by hand.
    std::vector<std::optional<std::pair<QDateTime, SlotResults>>> latest(
        std::size_t(follower.store().learners().size()));
    // once.runs holds positions in the store's run list, already filtered, so the index by hand is
    // built from the same runs as the summary's.
    for (const int run : once.runs) {
        const RunRecord& record = follower.store().runs()[std::size_t(run)];
        auto& kept = latest[std::size_t(record.learner)];
        // The minute of each run is its own number, so no two runs share a time and the order in
        // which they are visited does not change the result.
        if (!kept || record.completedAt >= kept->first)
            kept = std::pair(record.completedAt, SlotResults(record.rightBits));
    }
    std::vector<SlotResults> latestRuns;
    for (std::size_t learner = 0; learner < latest.size(); ++learner) {
        // Learners without a run in the filter have no value here, and the empty key marks the
        // group of runs without a name; neither may enter the index.
        if (latest[learner] && !follower.store().learners()[qsizetype(learner)].key.isEmpty())
            latestRuns.push_back(latest[learner]->second);
    }
    const auto expected = discriminationIndices(latestRuns);
    for (int slot = 0; slot < drill::SlotCount; ++slot)
        QCOMPARE(discriminationText(once.discrimination[std::size_t(slot)]),
                 discriminationText(expected[std::size_t(slot)]));
}

void ClassSummaryTest::followerReadsOnlyWhatWasAppended()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    const QByteArray first = summaryEntry(QStringLiteral("Pat"), at(1));
    QVERIFY(writeFile(path, first + first));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    QCOMPARE(follower.readMore(), ResultsFollower::Outcome::Read);
    QCOMPARE(follower.store().runs().size(), 2u);
    QCOMPARE(follower.readOffset(), 2 * first.size());

    // Sam's entry is as long as Pat's, the names and dates having equal lengths, so the file now
    // measures three times the first entry.
    QVERIFY(appendToFile(path, summaryEntry(QStringLiteral("Sam"), at(2))));
    qint64 done = 0;
    qint64 total = 0;
    follower.readMore({.progressed = [&](qint64 doneNow, qint64 totalNow) {
        done = doneNow;
        total = totalNow;
    }});
    QCOMPARE(follower.store().runs().size(), 3u);
    QCOMPARE(follower.store().learners().size(), 2);
    // The total reported is the size of the whole file, not of the appended part.
    QCOMPARE(total, 3 * first.size());
    QCOMPARE(follower.readOffset(), 3 * first.size());

    follower.readMore(); // nothing new
    QCOMPARE(follower.store().runs().size(), 3u);
}

void ClassSummaryTest::followerReadsAPartialLastEntryAgainOnceComplete()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    const QByteArray entry = summaryEntry(QStringLiteral("Pat"), at(1));
    // The cuts fall inside the empty first line, early in the entry, in its middle, and before and
    // inside the final line end. Each cut starts with a new file and a new follower.
    for (const qsizetype cut :
         {qsizetype(1), qsizetype(40), entry.size() / 2, entry.size() - 2, entry.size() - 1}) {
        QVERIFY(writeFile(path, entry + entry.left(cut)));
        ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.dat"));
        follower.readMore();
        // "--End Entry--" ends the entry only with its line end: until then the line may go
        // on. Cut after the empty first line, nothing has begun; later, the file ends
        // inside the entry.
        QCOMPARE(follower.store().runs().size(), 1u);
        // The empty first line takes 2 bytes. After a cut of 1 byte nothing counts as begun; the
        // longer cuts leave an entry that counts as unreadable for the time being.
        QCOMPARE(follower.unreadableEntries(), cut <= 2 ? 0 : 1);

        QVERIFY(appendToFile(path, entry.mid(cut)));
        follower.readMore();
        QCOMPARE(follower.store().runs().size(), 2u);
        // The provisional count has to be taken back once the rest arrives, and the entry read
        // from its beginning again, or it would count as both unreadable and read.
        QCOMPARE(follower.unreadableEntries(), 0);
        QCOMPARE(follower.readOffset(), 2 * entry.size());
    }
}

void ClassSummaryTest::followerStartsAgainWhenTheFileShrinksOrIsReplaced()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    const QByteArray pat = summaryEntry(QStringLiteral("Pat"), at(1));
    const QByteArray sam = summaryEntry(QStringLiteral("Sam"), at(1));
    QVERIFY(writeFile(path, pat + pat));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    QCOMPARE(follower.store().runs().size(), 2u);

    // One entry where two had been read: the follower must drop the old runs, so Sam's is the only
    // one left.
    QVERIFY(writeFile(path, sam)); // shorter, same file
    follower.readMore();
    QCOMPARE(follower.store().runs().size(), 1u);
    QCOMPARE(follower.store().learners().value(0).latestName, QStringLiteral("Sam"));

    // Another file put in its place, longer than the one read.
    const QString replacement = folder.filePath(QStringLiteral("new.dat"));
    // The file grows from one entry to three here, so its size alone looks like an append. The
    // follower has to notice the replacement, or Sam would remain as a second learner.
    QVERIFY(writeFile(replacement, pat + pat + pat));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(replacement, path));
    follower.readMore();
    QCOMPARE(follower.store().runs().size(), 3u);
    QCOMPARE(follower.store().learners().size(), 1);
    QCOMPARE(follower.store().learners().value(0).latestName, QStringLiteral("Pat"));
}

void ClassSummaryTest::followerWithoutAFileOrWithAnUnreadableOne()
{
    QTemporaryDir folder;
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    QCOMPARE(follower.readMore(), ResultsFollower::Outcome::Missing);

    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QVERIFY(writeFile(path, summaryEntry(QStringLiteral("Pat"), at(1))));
    QCOMPARE(follower.readMore(), ResultsFollower::Outcome::Read);
    QCOMPARE(follower.store().runs().size(), 1u);

    QVERIFY(QFile::remove(path));
    // A folder of the same name is there but cannot be read as a file, which is an error and not a
    // missing file.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("731.dat")));
    QVERIFY_THROWS_EXCEPTION(runtime::Error, follower.readMore());
    QCOMPARE(follower.store().runs().size(), 1u); // what was read stays

    QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("731.dat")));
    QCOMPARE(follower.readMore(), ResultsFollower::Outcome::Missing);
    // A file that is gone empties the store, unlike the failed read above, which leaves it as it
    // was.
    QCOMPARE(follower.store().runs().size(), 0u);
}

// A file large enough to be read in parts side by side, with broken entries everywhere,
// some of them across where the parts meet: every entry is counted once, in file order.
void ClassSummaryTest::followerReadingALargeFileInPartsMissesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QByteArray bytes;
    int good = 0;
    int broken = 0;
    for (int run = 0; bytes.size() < 9 * 1024 * 1024; ++run) {
        const QDateTime when = at(1).addSecs(60 * run);
        QByteArray entry =
            summaryEntry(QStringLiteral("Learner %1").arg(run % 7), when, wrongIn(run % 5));
        // The two kinds of damage recur at different intervals, so they spread over the file. A
        // run that meets both conditions is torn only, and so counts as broken once.
        if (run % 101 == 50) { // torn: the next entry follows at once
            entry.truncate(entry.size() / 3);
            ++broken;
        } else if (run % 103 == 51) { // another module
            entry.replace("Homonyms", "Antonyms");
            ++broken;
        } else {
            ++good;
        }
        bytes += entry;
        // Text outside an entry is skipped and must not raise the count of unreadable entries.
        if (run % 89 == 0)
            bytes += "text between entries\r\n";
    }
    const QByteArray last = summaryEntry(QStringLiteral("Last"), at(28));
    QVERIFY(writeFile(path, bytes + last.left(500)));

    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    qint64 done = 0;
    qint64 total = 0;
    follower.readMore({.progressed = [&](qint64 doneNow, qint64 totalNow) {
        done = doneNow;
        total = totalNow;
    }});
    QCOMPARE(int(follower.store().runs().size()), good);
    QCOMPARE(follower.unreadableEntries(), broken + 1); // the last one is still being written
    QCOMPARE(done, total);
    // The entries were written one minute apart, so strictly rising times show that the parts were
    // joined in file order and that no run was taken twice.
    const auto& runs = follower.store().runs();
    for (qsizetype i = 1; i < runs.size(); ++i)
        QVERIFY(runs[i - 1].completedAt < runs[i].completedAt);
    QCOMPARE(follower.store().learners().size(), 7);
    // Slot 1 is wrong in four of every five runs, whichever part read them.
    int slot1Wrong = 0;
    // wrongIn always starts at slot 1, so a run with any mistake has slot 1 wrong. This gives the
    // expected count from the runs themselves.
    for (const RunRecord& run : runs)
        slot1Wrong += run.wrong > 0 ? 1 : 0;
    QCOMPARE(summarize(follower.store(), {}).questions[0].wrong, slot1Wrong);
    QCOMPARE(summarize(follower.store(), {}).questions[0].commonWrong.value(0).text,
             QStringLiteral("X"));

    // With its rest in place the last entry moves from unreadable to read, without the large part
    // before it being counted again. Its learner is new and joins the end of the list.
    QVERIFY(appendToFile(path, last.mid(500)));
    follower.readMore();
    QCOMPARE(int(follower.store().runs().size()), good + 1);
    QCOMPARE(follower.unreadableEntries(), broken);
    QCOMPARE(follower.store().learners().last().latestName, QStringLiteral("Last"));
}

void ClassSummaryTest::csvQuotesWhatNeedsQuotingAndDefusesFormulas()
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Learner"), QStringLiteral("Wrong %"), QStringLiteral("Common")});
    const auto row = [&model](const QString& a, const QString& b, const QString& c) {
        // The model takes ownership of the items.
        model.appendRow({new QStandardItem(a), new QStandardItem(b), new QStandardItem(c)});
    };
    row(QStringLiteral("Zo\u00eb"), QStringLiteral("12.5"), QStringLiteral("BUY, FOR (2)"));
    // Quotes inside a cell are doubled and the cell is quoted. "-3" is a plain number and stays as
    // it is, although it starts with a sign, and an empty cell leaves nothing after the comma.
    row(QStringLiteral("say \"hi\""), QStringLiteral("-3"), QString());
    // Cells starting with =, + or @ that are not numbers get an apostrophe in front, so that a
    // spreadsheet takes them as text instead of working them out.
    row(QStringLiteral("=HYPERLINK(1)"), QStringLiteral("+x"), QStringLiteral("@a"));
    QCOMPARE(csvText(model), QByteArray("Learner,Wrong %,Common\r\n"
                                        "Zo\xc3\xab,12.5,\"BUY, FOR (2)\"\r\n"
                                        "\"say \"\"hi\"\"\",-3,\r\n"
                                        "'=HYPERLINK(1),'+x,'@a\r\n"));
}

// Runs the tests with a QCoreApplication, so no display is needed; the item model works without
// one.
QTEST_GUILESS_MAIN(ClassSummaryTest)
#include "tst_classsummary.moc"
