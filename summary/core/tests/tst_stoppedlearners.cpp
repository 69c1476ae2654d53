// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/stoppedlearners.h"

#include <QTest>

#include <limits>

using namespace summary;

namespace {

// Checks which learners count as stopped, needing help and without a recent run, and the line that
// says so. The class summary is put together by hand, without a results file: each row goes into
// the name order and the learner list, then the order is settled. stoppedLearners picks the names
// from it, and stoppedLine words what it found. One class and one fixed present serve all rows of
// the table, which vary the number of days and how many names may be given.
LearnerSummary learner(int index, const char* name, int latest, QDate lastRun)
{
    const QString typed = QString::fromUtf8(name);
    return {.learner = index,
            .key = ResultsStore::learnerKey(typed),
            .name = learnerNameText(typed),
            .runs = 1,
            .latest = latest,
            .lastRun = QDateTime(lastRun, QTime(15, 0), Qt::UTC)};
}

} // namespace

class StoppedLearnersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stoppedAreThoseNeedingHelpWithoutARecentRun_data();
    void stoppedAreThoseNeedingHelpWithoutARecentRun();
};

void StoppedLearnersTest::stoppedAreThoseNeedingHelpWithoutARecentRun_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("most");
    QTest::addColumn<QStringList>("stopped");
    QTest::addColumn<QString>("line");
    // Stands for no limit on the names.
    const int all = std::numeric_limits<int>::max();
    // Ben 10's last run, on 27 December, is exactly 7 dates before 3 January and already counts as
    // stopped: the last 7 days are 28 December to 3 January.
    QTest::newRow("7 days")
        << 7 << all << QStringList{QStringLiteral("Ben 2"), QStringLiteral("Ben 10")}
        << QStringLiteral("Stopped (no run in the last 7 days, needs help): Ben 2, Ben 10");
    // These days begin on 21 December, so Ben 10's run is recent again and only Ben 2, last seen
    // on 2 December, is left.
    QTest::newRow("14 days") << 14 << all << QStringList{QStringLiteral("Ben 2")}
                             << QStringLiteral(
                                    "Stopped (no run in the last 14 days, needs help): Ben 2");
    QTest::newRow("1 day") << 1 << all
                           << QStringList{QStringLiteral("Ben 2"), QStringLiteral("Ben 10"),
                                          QStringLiteral("Dan")}
                           << QStringLiteral("Stopped (no run in the last 1 day, needs help): "
                                             "Ben 2, Ben 10, Dan");
    // The names are cut at two but the line still counts Dan, so the result must carry how many
    // were left out.
    QTest::newRow("1 day, the first 2 named")
        << 1 << 2 << QStringList{QStringLiteral("Ben 2"), QStringLiteral("Ben 10")}
        << QStringLiteral("Stopped (no run in the last 1 day, needs help): Ben 2, Ben 10 \u2026 "
                          "and 1 more");
    // 100 days before 3 January is 25 September, and all the runs are later. With nobody found the
    // line is a sentence of its own, not an empty list.
    QTest::newRow("100 days") << 100 << all << QStringList{}
                              << QStringLiteral(
                                     "No learner who needs help has gone 100 days without a run.");
}

// On 3 January: Ben 10 last ran on 27 December below 70 %, Ben 2 earlier still; Cara ran
// well long ago; Dan ran below on 2 January, within the last 7 days; runs without a name
// never need help.
void StoppedLearnersTest::stoppedAreThoseNeedingHelpWithoutARecentRun()
{
    QFETCH(int, days);
    QFETCH(int, most);
    QFETCH(QStringList, stopped);
    QFETCH(QString, line);
    // Of 54 questions, 37 right is about 69 %, just below the threshold, while Cara's 50 is about
    // 93 %.
    ClassSummary summary;
    for (LearnerSummary row :
         {learner(0, "Ben 10", 30, QDate(2026, 12, 27)), learner(1, "Cara", 50, QDate(2026, 11, 1)),
          learner(2, "Dan", 10, QDate(2027, 1, 2)), learner(3, "", 10, QDate(2026, 11, 1)),
          learner(4, "Ben 2", 37, QDate(2026, 12, 2))}) {
        // The name is placed before the row is moved from on the next line; after that it could be
        // empty.
        summary.names.place(row.learner, row.name);
        summary.learners.append(std::move(row));
    }
    // Ben 10 was placed first, yet Ben 2 is expected before him: numbers in names sort by value.
    summary.names.settle();
    // At 8:00 it is earlier in the day than the runs' 15:00, so less than 7 times 24 hours have
    // passed since Ben 10's run. Counting hours instead of dates would miss him.
    const QDateTime now(QDate(2027, 1, 3), QTime(8, 0));
    const StoppedLearners found =
        stoppedLearners(summary, DefaultThresholdPercent, now, days, most);
    QCOMPARE(found.names, stopped);
    QCOMPARE(stoppedLine(found, days), line);
}

QTEST_GUILESS_MAIN(StoppedLearnersTest)
#include "tst_stoppedlearners.moc"
