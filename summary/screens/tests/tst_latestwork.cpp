// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Work done again as what it depends on changes: only the latest start's outcome is shown.

#include "summary/screens/latestwork.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <atomic>
#include <thread>

using namespace summary;

class LatestWorkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheLatestStartIsShown();
};

// Three starts while the first runs: the first's outcome is dropped, the second never runs,
// the third runs once the first has ended and is shown.
void LatestWorkTest::onlyTheLatestStartIsShown()
{
    QObject owner;
    LatestWork work(&owner);
    std::atomic<bool> release{false};
    QStringList ran; // written on the worker, read once it has ended
    QStringList shown;
    const auto worker = [&](const QString& name, bool waits) {
        return [&ran, &release, name, waits] {
            while (waits && !release)
                std::this_thread::yield();
            ran.append(name);
        };
    };
    work.start(worker(QStringLiteral("first"), true),
               [&] { shown.append(QStringLiteral("first")); });
    QVERIFY(work.isRunning());
    work.start(worker(QStringLiteral("second"), false),
               [&] { shown.append(QStringLiteral("second")); });
    work.start(worker(QStringLiteral("third"), false),
               [&] { shown.append(QStringLiteral("third")); });
    release = true;
    QTRY_VERIFY(!work.isRunning());
    QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
    QCOMPARE(shown, QStringList{QStringLiteral("third")});

    // Started when nothing runs, it is shown at once after its work.
    work.start(worker(QStringLiteral("fourth"), false),
               [&] { shown.append(QStringLiteral("fourth")); });
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown.last(), QStringLiteral("fourth"));
}

QTEST_GUILESS_MAIN(LatestWorkTest)
#include "tst_latestwork.moc"
