// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/offthread.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

using runtime::OffThread;

namespace {

// Holds work up until opened, as a share that does not answer would.
struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void wait()
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
    void openUp()
    {
        const std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

} // namespace

class OffThreadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workRunsElsewhereAndWhatFollowsHereSeeingItsWrites();
    void goingWaitsForNothingAndDropsWhatWasToFollow();
    void detachedWorkRuns();
};

void OffThreadTest::workRunsElsewhereAndWhatFollowsHereSeeingItsWrites()
{
    OffThread worker;
    QThread* workThread = nullptr;
    QThread* thenThread = nullptr;
    std::vector<int> written; // no lock: the hand-over orders the writes before the reads
    int followed = 0;
    for (int i = 0; i < 3; ++i)
        worker.run(
            [&written, &workThread, i] {
                workThread = QThread::currentThread();
                written.push_back(i);
            },
            [&] {
                thenThread = QThread::currentThread();
                ++followed;
            });
    QTRY_COMPARE(followed, 3);
    QCOMPARE(worker.running(), 0);
    QCOMPARE(thenThread, QThread::currentThread());
    QVERIFY(workThread != QThread::currentThread());
    QCOMPARE(written.size(), std::size_t(3));
}

void OffThreadTest::goingWaitsForNothingAndDropsWhatWasToFollow()
{
    auto gate = std::make_shared<Gate>();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    bool followed = false;
    QElapsedTimer going;
    {
        OffThread worker;
        worker.run(
            [gate, ended] {
                gate->wait();
                *ended = true;
            },
            [&followed] { followed = true; });
        QCOMPARE(worker.running(), 1);
        going.start();
    }
    QVERIFY(going.elapsed() < 1000);
    gate->openUp();
    QTRY_VERIFY(ended->load());
    QTest::qWait(50); // a hand-over, were one made, would have arrived
    QVERIFY(!followed);
}

void OffThreadTest::detachedWorkRuns()
{
    auto ran = std::make_shared<std::atomic<bool>>(false);
    OffThread::detach([ran] { *ran = true; });
    QTRY_VERIFY(ran->load());
}

QTEST_GUILESS_MAIN(OffThreadTest)
#include "tst_offthread.moc"
