// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace summary {

// The one form the date boxes show and take, ISO's: "2026-12-28".
QString dayText(QDate day);
// The day `text` names in that form, blanks around it aside; an invalid date for any other
// text ("28/12/2026", "20261228", "2026-02-30"), which is never read as some other day.
QDate parseDayText(QStringView text);

// How far a text being typed into a date box is from naming a day.
enum class DayTextState
{
    Refused,    // no typing on makes it a day
    Incomplete, // the start of a day's text ("2026-1")
    Day,        // parseDayText() gives its day
};
DayTextState dayTextState(QStringView text);

} // namespace summary
