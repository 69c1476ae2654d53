// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"

#include <QDateTime>
#include <QStringList>

namespace summary {

// Without a run for this many days, a learner who needs help has stopped, until the teacher
// chooses another number.
constexpr int DefaultStoppedDays = 7;

// The learners of `summary` who need help (their latest run below `thresholdPercent`) and
// have not run in the last `days` days up to `now`, today counted: with 7, a latest run on
// the 27th has stopped on the 3rd, one on the 28th has not. `now` is the clock's local time;
// the runs' times are compared by their dates as the file gives them. Names as the summary
// shows them, in the order of learners' names.
QStringList stoppedLearners(const ClassSummary& summary, int thresholdPercent, const QDateTime& now,
                            int days = DefaultStoppedDays);

// "Stopped (no run in the last 7 days, needs help): Ben, Cara"; empty when it names no one.
QString stoppedLine(const QStringList& names, int days);

} // namespace summary
