// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "responsiveness.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>

// Measures how late a thread answers: startPinging() posts a time-stamped Ping every 2 ms, and the
// receiver's event() keeps the longest delay while answerFor() keeps events flowing;
// peakMegabytes() reads the memory peak.
double msSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

void answerFor(double ms)
{
    for (const auto start = SteadyClock::now(); msSince(start) < ms;)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The value is in kB: "VmHWM:   51200 kB" gives 51200 / 1024 = 50.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

QEvent::Type Ping::kind()
{
    // Registered once, at first use, so that each Ping has the type event() looks for.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PingReceiver::event(QEvent* event)
{
    if (event->type() != Ping::kind())
        return QObject::event(event);
    longest = std::max(longest, msSince(static_cast<Ping*>(event)->posted));
    return true;
}

std::thread startPinging(PingReceiver& receiver, const std::atomic<bool>& running)
{
    // The thread holds both by reference, so receiver and flag must outlive it.
    return std::thread([&receiver, &running] {
        while (running.load()) {
            QCoreApplication::postEvent(&receiver, new Ping(SteadyClock::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}
