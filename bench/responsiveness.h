// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>

#include <atomic>
#include <chrono>
#include <thread>

// What the benchmarks measure a screen's answering and a program's memory with.

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point start);

// Keeps the screen thread answering events for `ms`. (QTest::qWait() sleeps between its
// looks, which a benchmark would count as the screen not answering.)
void answerFor(double ms);

// The peak resident memory of this process so far (VmHWM), in MB; -1 when unknown.
double peakMegabytes();

// An event posted from another thread at a known moment: how long the screen thread took
// to get to it tells how long it did not answer.
class Ping final : public QEvent
{
public:
    static QEvent::Type kind();
    explicit Ping(SteadyClock::time_point posted) : QEvent(kind()), posted(posted) {}
    SteadyClock::time_point posted;
};

// Receives pings on the screen thread and keeps the longest wait.
class PingReceiver final : public QObject
{
public:
    double longest = 0;
    bool event(QEvent* event) override;
};

// A thread that posts a ping to `receiver` every 2 ms while `running` holds.
std::thread startPinging(PingReceiver& receiver, const std::atomic<bool>& running);
