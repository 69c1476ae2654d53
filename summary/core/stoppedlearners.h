// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"

#include <QDateTime>
#include <QStringList>

#include <limits>

namespace summary {

// Without a run for this many days, a learner who needs help has stopped, until the teacher
// chooses another number.
constexpr int DefaultStoppedDays = 7;

// Who has stopped: the first of them by name, and how many others there are.
struct StoppedLearners
{
    QStringList names;
    int more = 0;
};

// The learners of `summary` who need help (their latest run below `thresholdPercent`) and
// have not run in the last `days` days up to `now`, today counted: with 7, a latest run on
// the 27th has stopped on the 3rd, one on the 28th has not. `now` is the clock's local time;
// the runs' times are compared by their dates as the file gives them. Names as the summary
// shows them, in the summary's order of names (ClassSummary::names): the first `most`
// named, the others counted. A walk over every learner: a district's is off the screen
// thread.
StoppedLearners stoppedLearners(const ClassSummary& summary, int thresholdPercent,
                                const QDateTime& now, int days = DefaultStoppedDays,
                                int most = std::numeric_limits<int>::max());

// "Stopped (no run in the last 7 days, needs help): Ben, Cara", with " … and 3 more" after
// them when `more` is 3; "No learner who needs help has gone 7 days without a run." for none.
QString stoppedLine(const StoppedLearners& stopped, int days);

} // namespace summary
