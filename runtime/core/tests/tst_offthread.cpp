// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/offthread.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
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

    // The predicate is checked before sleeping and after each wake-up, so a gate opened before the
    // work gets here lets it straight through, and a spurious wake-up does not.
    void wait()
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
    // Nothing closes the gate again: one call frees those waiting now and those who come later.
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
    void posterHandsOverFromAnyThreadUntilTheObjectHasGone();
    void detachedWorkRuns();
};

void OffThreadTest::workRunsElsewhereAndWhatFollowsHereSeeingItsWrites()
{
    OffThread worker;
    // No locks: each work writes its own, and the hand-over orders its writes before the
    // reads of what follows it.
    std::array<int, 3> written{};
    std::array<QThread*, 3> workThreads{};
    std::vector<int> seen;
    std::vector<QThread*> thenThreads;
    for (int i = 0; i < 3; ++i)
        worker.run(
            [&written, &workThreads, i] {
                workThreads[i] = QThread::currentThread();
                // The value is never 0, which the array starts with, so a write not seen by the
                // follow-up would show as a 0 in `seen`.
                written[i] = i + 1;
            },
            [&, i] {
                thenThreads.push_back(QThread::currentThread());
                seen.push_back(written[i]);
                QVERIFY(workThreads[i] != QThread::currentThread());
            });
    // Waiting here runs this thread's event loop, which the follow-ups need in order to arrive.
    QTRY_COMPARE(seen.size(), std::size_t(3));
    QCOMPARE(worker.running(), 0);
    // Sorted because the three works may finish in any order; only the set 1, 2, 3 is required.
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, (std::vector<int>{1, 2, 3}));
    for (QThread* thread : thenThreads)
        QCOMPARE(thread, QThread::currentThread());
}

void OffThreadTest::goingWaitsForNothingAndDropsWhatWasToFollow()
{
    // Shared with the work, which outlives `worker` and, should a check fail early, this function
    // too.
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
        // Started last in the scope, so that what is timed is the destructor. The gate is still
        // shut: a destructor that waited for the work would never return.
        going.start();
    }
    QVERIFY(going.elapsed() < 1000);
    gate->openUp();
    QTRY_VERIFY(ended->load());
    QTest::qWait(50); // a hand-over, were one made, would have arrived
    QVERIFY(!followed);
}

void OffThreadTest::posterHandsOverFromAnyThreadUntilTheObjectHasGone()
{
    std::vector<QThread*> arrivedOn;
    auto gate = std::make_shared<Gate>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        OffThread worker;
        const OffThread::Poster poster = worker.poster();
        worker.run([poster, gate, done, &arrivedOn] {
            poster.post([&arrivedOn] { arrivedOn.push_back(QThread::currentThread()); });
            gate->wait();
            // The object has gone by now: this is dropped.
            poster.post([&arrivedOn] { arrivedOn.push_back(nullptr); });
            *done = true;
        });
        // Must be seen before the scope ends: it shows the poster working while the object lives,
        // with the work then held at the gate.
        QTRY_COMPARE(arrivedOn.size(), std::size_t(1));
    }
    gate->openUp();
    QTRY_VERIFY(done->load());
    QTest::qWait(50);
    // One comparison checks both posts: the first ran on this thread, and the second would have
    // added a null entry.
    QCOMPARE(arrivedOn, std::vector<QThread*>{QThread::currentThread()});
}

void OffThreadTest::detachedWorkRuns()
{
    auto ran = std::make_shared<std::atomic<bool>>(false);
    OffThread::detach([ran] { *ran = true; });
    QTRY_VERIFY(ran->load());
}

// Provides a QCoreApplication without a GUI, and so the event loop that hand-overs to the main
// thread rely on.
QTEST_GUILESS_MAIN(OffThreadTest)
#include "tst_offthread.moc"
