// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/daytext.h"

#include <QTest>

using namespace summary;

// Checks how typed text is read as a date. One table pairs each text with the date parseDayText
// must return and the state dayTextState must report, and a single body runs both functions over
// every row. A separate round trip feeds what dayText writes back into parseDayText, so the shown
// form stays readable as input.
class DayTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayTexts_data();
    void dayTexts();
    void shownFormReadsBack();
};

void DayTextTest::dayTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("state");
    // The state goes in as an int because its column is declared int, and QTest wants a row value
    // of exactly the column's type.
    const auto row = [](const char* text, QDate day, DayTextState state) {
        QTest::newRow(text) << QString::fromUtf8(text) << day << int(state);
    };
    const auto Day = DayTextState::Day;
    const auto Incomplete = DayTextState::Incomplete;
    const auto Refused = DayTextState::Refused;
    row("2026-12-28", QDate(2026, 12, 28), Day);
    row(" 2026-12-21 ", QDate(2026, 12, 21), Day);
    row("2028-02-29", QDate(2028, 2, 29), Day);
    // Text that more typing could still turn into a date is Incomplete; 2026-1-5 is already beyond
    // that and is Refused.
    row("", QDate(), Incomplete);
    row("2026", QDate(), Incomplete);
    row("2026-1", QDate(), Incomplete);
    row("2026-12-2", QDate(), Incomplete);
    row("28/12/2026", QDate(), Refused);
    row("20261228", QDate(), Refused);
    row("2026-13-01", QDate(), Refused);
    row("2026-02-30", QDate(), Refused);
    row("2027-02-29", QDate(), Refused);
    row("2026-12-28x", QDate(), Refused);
    row("2026-1-5", QDate(), Refused);
    row("12/28/2026", QDate(), Refused);
    row("28 December 2026", QDate(), Refused);
    row("2026\u201312\u201328", QDate(), Refused); // dashes that are not hyphens
}

void DayTextTest::dayTexts()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QFETCH(int, state);
    QCOMPARE(parseDayText(text), day);
    QCOMPARE(int(dayTextState(text)), state);
}

void DayTextTest::shownFormReadsBack()
{
    // Steps of 17 days give 22 dates, from 1 January to 24 December.
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(17))
        QCOMPARE(parseDayText(dayText(day)), day);
    QCOMPARE(dayText(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
}

QTEST_GUILESS_MAIN(DayTextTest)
#include "tst_daytext.moc"
