// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classsummary.h"
#include "summary/core/learnermixups.h"
#include "summary/core/mixups.h"
#include "summary/core/parallelreadback.h"
#include "summary/core/resultsfollower.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <numeric>

using namespace summary;

// Checks which wrong words are counted as mix-ups and that the figures do not depend on how the
// runs were read. Tests write result files with summaryEntry, let a ResultsFollower read them, and
// turn the mix-ups into text with shown(), so that one string comparison covers words, figures and
// order. For the larger comparison a generated class is counted a second time by a plain walk,
// which gives the expected figures. The declaration here lets SummaryFilter be a QTest column.
Q_DECLARE_METATYPE(summary::SummaryFilter)

namespace {

// The minute must stay below 60, or the time is invalid; callers that number their runs take the
// remainder first.
QDateTime at(int day, int minute = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(9, minute), Qt::UTC);
}

// Writes one row per mix-up, such as "YOU'RE<-YOUR 4x 3r 2l Q36,40,52": four times, in three runs,
// by two learners, in those questions. Rows keep the order of the list, so a wrong sort order
// fails a comparison too.
QString shown(const QList<Mixup>& mixups)
{
    QStringList rows;
    for (const Mixup& mixup : mixups) {
        QStringList questions;
        for (const int slot : mixup.questions())
            questions.append(QString::number(slot));
        rows.append(QStringLiteral("%1<-%2 %3x %4r %5l Q%6")
                        .arg(mixup.words.right, mixup.words.written)
                        .arg(mixup.count)
                        .arg(mixup.runs)
                        .arg(mixup.learners)
                        .arg(questions.join(u',')));
    }
    return rows.join(u'\n');
}

// `sideBySide`: read back in parts of at most 7 runs.
QList<Mixup> summedUp(const ResultsFollower& follower, const SummaryFilter& filter,
                      bool sideBySide = false)
{
    // Both ways of reading hide behind the same callback, so summarize() cannot tell them apart
    // and any difference in the result comes from the reading. With parts of 7, the 90 generated
    // runs need at least 13 parts.
    const auto readBack = [&](std::span<const int> runs, const WrongAnswerTaker& take) {
        if (sideBySide)
            readWrongAnswersSideBySide(follower, runs, take, {}, 7);
        else
            follower.readWrongAnswers(runs, take);
    };
    return summarize(follower.store(), filter, readBack).mixups;
}

// A run of the generated class: learner, day and what was typed where.
struct GeneratedRun
{
    QString learner;
    int day = 0;
    // Keyed by question number from 1, the form summaryEntry takes.
    QMap<int, QString> wrong;
};

// Builds 90 runs by arithmetic alone, so each call returns the same class and a failure can be
// repeated. There are 11 learners, days 1 to 20 and 0 to 5 wrong answers per run. Days do not rise
// with the run number: runs 2 and 3 fall on days 15 and 2.
std::vector<GeneratedRun> generatedClass()
{
    const QStringList written = {QStringLiteral("your"),  QStringLiteral("Your."),
                                 QStringLiteral("new"),   QStringLiteral("by four"),
                                 QStringLiteral("there"), QStringLiteral("buy,for"),
                                 QStringLiteral("no"),    QStringLiteral("")};
    std::vector<GeneratedRun> runs;
    for (int run = 0; run < 90; ++run) {
        GeneratedRun generated{QStringLiteral("Learner %1").arg(run % 11), 1 + (run * 7) % 20, {}};
        for (int i = 0; i < run % 6; ++i) {
            // Steps of 17 never meet within a run's five answers or fewer, so no insert overwrites
            // another. Run 5 gets questions 12, 29, 46, 9 and 26.
            const int slot = 1 + (run * 13 + i * 17) % drill::SlotCount;
            generated.wrong.insert(slot, written[(run + i) % written.size()]);
        }
        runs.push_back(generated);
    }
    return runs;
}

// The mix-ups of `runs` through `filter`, counted here by a plain walk.
QList<Mixup> countedByHand(const std::vector<GeneratedRun>& runs, const SummaryFilter& filter)
{
    std::map<std::pair<QString, QString>, Mixup> found;
    std::map<std::pair<QString, QString>, QSet<QString>> learners;
    const LearnerMatch match(filter.learnerText);
    for (const GeneratedRun& run : runs) {
        const QDate day = at(run.day).date();
        // Both end days belong to the range, and an invalid date leaves that end open.
        if ((filter.from.isValid() && day < filter.from) ||
            (filter.to.isValid() && day > filter.to) ||
            !match(ResultsStore::learnerKey(run.learner)))
            continue;
        // Started afresh for each run: a pair typed twice in one run adds 2 to count but only 1 to
        // runs.
        QSet<std::pair<QString, QString>> inRun;
        for (auto typed = run.wrong.begin(); typed != run.wrong.end(); ++typed) {
            // The generated answers have mixed letter case, while mixedUpWords is given capitals
            // throughout these tests. One answer can yield several pairs, as "by four" does in
            // question 9.
            for (const WordPair& words : mixedUpWords(typed.key(), typed.value().toUpper())) {
                const std::pair key(words.right, words.written);
                Mixup& mixup = found[key];
                mixup.words = words;
                ++mixup.count;
                // Question n sets bit n - 1. The 1 has to be widened first, since a shift of up to
                // 53 does not fit an int.
                mixup.slots |= quint64(1) << (typed.key() - 1);
                if (!inRun.contains(key)) {
                    inRun.insert(key);
                    ++mixup.runs;
                }
                learners[key].insert(run.learner);
            }
        }
    }
    QList<Mixup> all;
    // The number of learners is known only after the whole walk, when each pair's set is complete.
    for (auto& [key, mixup] : found) {
        mixup.learners = int(learners[key].size());
        all.append(mixup);
    }
    // The map yields pairs alphabetically; sorting with mixupBefore gives the order in which the
    // expected text must list them.
    std::sort(all.begin(), all.end(), mixupBefore);
    return all;
}

} // namespace

class MixupsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordsAreComparedWithTheKeyWordByWord_data();
    void wordsAreComparedWithTheKeyWordByWord();
    void mixupsCountTimesRunsLearnersAndQuestions();
    void figuresAreTheSameHoweverTheRunsAreRead_data();
    void figuresAreTheSameHoweverTheRunsAreRead();
    void oneLearnersMixupsFromTheirRuns();
    void readBackSideBySideTakesWhatOneReadTakes();
    void mixupLineInPlainWords();
};

void MixupsTest::wordsAreComparedWithTheKeyWordByWord_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("pairs"); // "RIGHT<-WRITTEN"

    const auto row = [](const char* name, int slot, const char* answer,
                        std::initializer_list<const char*> pairs) {
        QTest::newRow(name) << slot << QString::fromUtf8(answer) << texts(pairs);
    };
    row("one word", 36, "YOUR", {"YOU'RE<-YOUR"});
    row("marks around the word", 12, "'THEIR'.", {"THERE<-THEIR"});
    row("typographic apostrophe is the key's", 36, "YOU’RE", {});
    row("the key's own word, wrong in form only", 38, "YOUR.", {});
    // In question 9 each written word is held against the key word in the same place. BY differs
    // from BUY and gives a pair, FOR matches and gives none.
    row("two words, one mixed up", 9, "BY, FOR", {"BUY<-BY"});
    row("two words without a comma", 9, "BY FOUR", {"BUY<-BY", "FOR<-FOUR"});
    // Without a blank this does not give two differing words, so no pair results. Too few or too
    // many words, as in the next two rows, give none either.
    row("two words without a blank", 9, "BUY,FOR", {});
    row("one word for two", 9, "BUY", {});
    row("two words for one", 36, "YOU ARE", {});
    row("empty", 36, "", {});
    row("question 31", 31, "NEW", {"KNEW<-NEW"});
}

void MixupsTest::wordsAreComparedWithTheKeyWordByWord()
{
    QFETCH(int, slot);
    QFETCH(QString, answer);
    QFETCH(QStringList, pairs);
    QStringList found;
    // Pairs are gathered in the order returned, so "BY FOUR" must give BUY before FOR.
    for (const WordPair& words : mixedUpWords(slot, answer))
        found.append(words.right + QStringLiteral("<-") + words.written);
    QCOMPARE(found, pairs);
}

// Question 31's wrong answers stand in the file without the blank before the slash: they
// count as every other question's.
void MixupsTest::mixupsCountTimesRunsLearnersAndQuestions()
{
    // Ann and ann are to count as one learner. Ben's "x y" stands where the key has one word, so
    // it must add no mix-up.
    QTemporaryDir folder;
    QVERIFY(
        writeFile(folder.filePath(QStringLiteral("731.dat")),
                  summaryEntry(QStringLiteral("Ann"), at(1),
                               {{36, QStringLiteral("your")},
                                {40, QStringLiteral("YOUR")},
                                {31, QStringLiteral("new")}}) +
                      summaryEntry(QStringLiteral("Ben"), at(2),
                                   {{52, QStringLiteral("Your")},
                                    {9, QStringLiteral("by four")},
                                    {12, QStringLiteral("x y")}}) +
                      summaryEntry(QStringLiteral("ann"), at(3), {{36, QStringLiteral("your")}})));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    // No read-back is passed: without a filter the store alone must give the figures. YOUR comes
    // from Ann's questions 36 and 40, Ben's 52 and ann's 36, which makes 4 times, 3 runs and 2
    // learners; question 36 is listed once.
    QCOMPARE(shown(summarize(follower.store(), {}).mixups),
             QStringLiteral("YOU'RE<-YOUR 4x 3r 2l Q36,40,52\n"
                            "BUY<-BY 1x 1r 1l Q9\n"
                            "FOR<-FOUR 1x 1r 1l Q9\n"
                            "KNEW<-NEW 1x 1r 1l Q31"));
    QCOMPARE(shown(summedUp(follower, {.learnerText = QStringLiteral("ANN")})),
             QStringLiteral("YOU'RE<-YOUR 3x 2r 1l Q36,40\n"
                            "KNEW<-NEW 1x 1r 1l Q31"));
    // The same day at both ends still selects that day's run. With all counts equal, the rows
    // stand alphabetically.
    QCOMPARE(shown(summedUp(follower, {.from = QDate(2026, 12, 2), .to = QDate(2026, 12, 2)})),
             QStringLiteral("BUY<-BY 1x 1r 1l Q9\n"
                            "FOR<-FOUR 1x 1r 1l Q9\n"
                            "YOU'RE<-YOUR 1x 1r 1l Q52"));
}

void MixupsTest::figuresAreTheSameHoweverTheRunsAreRead_data()
{
    QTest::addColumn<SummaryFilter>("filter");
    QTest::newRow("every run") << SummaryFilter{};
    // Leaves out no run, as the generated days begin at 1, yet the filter is not empty; the
    // figures must equal those of the first row.
    QTest::newRow("every day, from the first") << SummaryFilter{.from = QDate(2026, 12, 1)};
    QTest::newRow("from the 5th to the 14th")
        << SummaryFilter{.from = QDate(2026, 12, 5), .to = QDate(2026, 12, 14)};
    QTest::newRow("learners with a 1") << SummaryFilter{.learnerText = QStringLiteral("1")};
}

// Read whole, read in parts side by side, and followed run by run, the mix-ups are those
// counted by hand.
void MixupsTest::figuresAreTheSameHoweverTheRunsAreRead()
{
    QFETCH(SummaryFilter, filter);
    const std::vector<GeneratedRun> runs = generatedClass();
    const QString expected = shown(countedByHand(runs, filter));
    // More than five line breaks mean at least seven mix-ups, so the comparisons below cannot pass
    // on empty or nearly empty text.
    QVERIFY(expected.count(u'\n') > 5);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QVERIFY(writeFile(path, {}));
    ResultsFollower followed(QDir(folder.path()), QStringLiteral("731.DAT"));
    SummaryAccumulator accumulator(filter);
    // The order matters: the entry must be in the file before readMore(), and in the store before
    // addNewRuns(). Asking for the summary after every run must not disturb the figures that later
    // runs add to.
    for (std::size_t run = 0; run < runs.size(); ++run) {
        QVERIFY(appendToFile(path, summaryEntry(runs[run].learner, at(runs[run].day, int(run % 60)),
                                                runs[run].wrong)));
        followed.readMore();
        accumulator.addNewRuns(followed.store());
        accumulator.summary(followed.store());
    }
    QCOMPARE(shown(accumulator.current().mixups), expected);

    ResultsFollower whole(QDir(folder.path()), QStringLiteral("731.DAT"));
    whole.readMore();
    QCOMPARE(shown(summedUp(whole, filter)), expected);
    QCOMPARE(shown(summedUp(whole, filter, true)), expected);

    ResultsFollower inParts(QDir(folder.path()), QStringLiteral("731.DAT"), 16 * 1024);
    inParts.readMore();
    // A single readMore() must have brought in all 90 runs; otherwise the figures below would
    // differ merely because runs were missing.
    QCOMPARE(inParts.store().runs().size(), runs.size());
    QCOMPARE(shown(summedUp(inParts, filter)), expected);
}

// Read back, or taken from the store for runs appended since it was read.
void MixupsTest::oneLearnersMixupsFromTheirRuns()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QVERIFY(writeFile(
        path, summaryEntry(QStringLiteral("Ann"), at(1),
                           {{36, QStringLiteral("your")}, {31, QStringLiteral("new")}}) +
                  summaryEntry(QStringLiteral("Ben"), at(2), {{36, QStringLiteral("your")}})));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    QVERIFY(appendToFile(
        path, summaryEntry(QStringLiteral("Ann"), at(3), {{52, QStringLiteral("YOUR")}})));
    follower.readMore();
    int readBackRuns = 0;
    // Counts the runs asked for before passing them on, which shows how much mixupsOfRuns really
    // reads from the file.
    const auto readBack = [&](std::span<const int> runs, const WrongAnswerTaker& take) {
        readBackRuns += int(runs.size());
        follower.readWrongAnswers(runs, take);
    };
    // Positions in the store: 0 came with the first readMore(), 2 with the second. Ben's run 1 is
    // left out, so his YOUR must not be counted.
    const std::vector<int> annsRuns{0, 2};
    QCOMPARE(shown(mixupsOfRuns(follower.store(), annsRuns, readBack)),
             QStringLiteral("YOU'RE<-YOUR 2x 2r 1l Q36,52\n"
                            "KNEW<-NEW 1x 1r 1l Q31"));
    // Only run 0 is read back; the answers of run 2 are still in the store.
    QCOMPARE(readBackRuns, 1);
}

// In the same order, and nothing after a run the file no longer holds where it stood.
void MixupsTest::readBackSideBySideTakesWhatOneReadTakes()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QByteArray bytes;
    for (const GeneratedRun& run : generatedClass())
        bytes += summaryEntry(run.learner, at(run.day), run.wrong);
    QVERIFY(writeFile(path, bytes));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    std::vector<int> runs(follower.store().runs().size());
    std::iota(runs.begin(), runs.end(), 0);
    using Taken = std::vector<std::array<int, 3>>;
    // Records each answer as run, question and answer number in the order it arrives, so comparing
    // two lists compares their order as well.
    const auto takenBy = [&](bool sideBySide) {
        Taken taken;
        const auto take = [&taken](int run, int slot, quint32 answer) {
            taken.push_back({run, slot, int(answer)});
        };
        if (sideBySide)
            readWrongAnswersSideBySide(follower, runs, take, {}, 5);
        else
            follower.readWrongAnswers(runs, take);
        return taken;
    };
    const Taken whole = takenBy(false);
    // The class holds 225 wrong answers, 15 for every six runs, so a long list is expected.
    QVERIFY(whole.size() > 100);
    QCOMPARE(takenBy(true), whole);

    // Run 50's entry is changed in place: its totals no longer add up.
    const qint64 offset = follower.store().runs()[50].offset;
    QByteArray changed = bytes;
    // The search starts at run 50's own entry, and one digit turns :54 into :53. The length stays
    // the same, so later entries keep the offsets the follower already holds; it does not read the
    // file again before the read-back.
    const qint64 asked = changed.indexOf(":54", offset);
    changed[asked + 2] = '3';
    QVERIFY(writeFile(path, changed));
    const Taken cut = takenBy(false);
    QVERIFY(!cut.empty() && cut.size() < whole.size());
    QVERIFY(cut.back()[0] < 50);
    // Runs 51 to 89 are still intact and mostly lie in other parts, but their answers must be
    // dropped as well, just as one read stops at run 50.
    QCOMPARE(takenBy(true), cut);
}

void MixupsTest::mixupLineInPlainWords()
{
    // Runs, learners and questions are left at their defaults, since the line shows only the
    // words, in small letters, and the count.
    Mixup mixup{.words = {QStringLiteral("YOU'RE"), QStringLiteral("YOUR")}, .count = 3};
    QCOMPARE(mixupLine(mixup), QStringLiteral("writes 'your' for 'you're' (3 times)"));
    mixup.count = 1;
    QCOMPARE(mixupLine(mixup), QStringLiteral("writes 'your' for 'you're' (once)"));
}

QTEST_GUILESS_MAIN(MixupsTest)
#include "tst_mixups.moc"
