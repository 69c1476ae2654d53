// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/stoppedlearners.h"

#include <QTest>

using namespace summary;

namespace {

LearnerSummary learner(const char* name, int latest, QDate lastRun)
{
    const QString typed = QString::fromUtf8(name);
    return {.learner = 0,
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
    QTest::addColumn<QStringList>("stopped");
    QTest::addColumn<QString>("line");
    QTest::newRow("7 days")
        << 7 << QStringList{QStringLiteral("Ben 2"), QStringLiteral("Ben 10")}
        << QStringLiteral("Stopped (no run in the last 7 days, needs help): Ben 2, Ben 10");
    QTest::newRow("14 days") << 14 << QStringList{QStringLiteral("Ben 2")}
                             << QStringLiteral(
                                    "Stopped (no run in the last 14 days, needs help): Ben 2");
    QTest::newRow("1 day") << 1
                           << QStringList{QStringLiteral("Ben 2"), QStringLiteral("Ben 10"),
                                          QStringLiteral("Dan")}
                           << QStringLiteral("Stopped (no run in the last 1 day, needs help): "
                                             "Ben 2, Ben 10, Dan");
    QTest::newRow("100 days") << 100 << QStringList{} << QString();
}

// On 3 January: Ben 10 last ran on 27 December below 70 %, Ben 2 earlier still; Cara ran
// well long ago; Dan ran below on 28 December, within the last 7 days; runs without a name
// never need help.
void StoppedLearnersTest::stoppedAreThoseNeedingHelpWithoutARecentRun()
{
    QFETCH(int, days);
    QFETCH(QStringList, stopped);
    QFETCH(QString, line);
    ClassSummary summary;
    for (LearnerSummary row :
         {learner("Ben 10", 30, QDate(2026, 12, 27)), learner("Cara", 50, QDate(2026, 11, 1)),
          learner("Dan", 10, QDate(2027, 1, 2)), learner("", 10, QDate(2026, 11, 1)),
          learner("Ben 2", 37, QDate(2026, 12, 2))})
        summary.learners.append(std::move(row));
    const QDateTime now(QDate(2027, 1, 3), QTime(8, 0));
    const QStringList names = stoppedLearners(summary, DefaultThresholdPercent, now, days);
    QCOMPARE(names, stopped);
    QCOMPARE(stoppedLine(names, days), line);
}

QTEST_GUILESS_MAIN(StoppedLearnersTest)
#include "tst_stoppedlearners.moc"
