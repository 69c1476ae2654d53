// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/clock.h"

namespace runtime {

// Reads the system's local time and writes dates and times as zero-padded digits of fixed width,
// whatever the locale.
QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QString dateText(const QDateTime& at)
{
    const QDate d = at.date();
    // 7 March 2026 gives "03-07-2026"; an invalid date has zero parts and gives "00-00-0000".
    return QStringLiteral("%1-%2-%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString timeText(const QDateTime& at)
{
    const QTime t = at.time();
    // Five past nine and three seconds gives "09:05:03".
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

} // namespace runtime
