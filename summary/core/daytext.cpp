// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/daytext.h"

#include <QRegularExpression>

namespace summary {

QString dayText(QDate day)
{
    return day.toString(Qt::ISODate);
}

QDate parseDayText(QStringView text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QDate day(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                    match.capturedView(3).toInt());
    return day.isValid() ? day : QDate();
}

DayTextState dayTextState(QStringView text)
{
    if (parseDayText(text).isValid())
        return DayTextState::Day;
    // A start of "dddd-dd-dd" that could still name a day: a month 1 to 12, a day 1 to 31.
    static const QRegularExpression start(
        QStringLiteral("^\\s*([0-9]{0,4}|[0-9]{4}-([01]?|0[1-9]|1[0-2])|"
                       "[0-9]{4}-(0[1-9]|1[0-2])-([0-3]?|0[1-9]|[12][0-9]|3[01]))$"));
    const QRegularExpressionMatch match = start.match(text);
    if (!match.hasMatch())
        return DayTextState::Refused;
    // "2026-02-3" can become "2026-02-30", which is no day, or no longer: only its full text
    // is refused.
    return text.trimmed().size() < 10 ? DayTextState::Incomplete : DayTextState::Refused;
}

} // namespace summary
