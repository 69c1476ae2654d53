// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace summary {

// A box for one day, typed as "2026-12-28" or picked from a calendar (the button at its end,
// Alt+Down or F4). A typed text is taken on Enter or on leaving the box; one that names no day
// is refused: the box keeps its day, says so in its accessible description and reports it, and
// the text stays for the teacher to mend.
class DayBox final : public QLineEdit
{
    Q_OBJECT

public:
    explicit DayBox(QWidget* parent = nullptr);

    QDate day() const { return m_day; }
    // Shows `day`, without dayChosen(); a refused text goes.
    void setDay(QDate day);
    bool isRefused() const { return m_refused; }

    static QString refusedWords();

Q_SIGNALS:
    // The teacher chose a day other than the one shown.
    void dayChosen();
    void refusedChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeText();
    void setRefused(bool refused);
    void showCalendar();

    QDate m_day;
    bool m_refused = false;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace summary
