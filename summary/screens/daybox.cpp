// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/daybox.h"

#include "summary/core/daytext.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace summary {

// Typed text and calendar picks both end in takeText(), which parses the text and either refuses
// it or makes it the box's day. Listeners hear dayChosen() only when that day differs from the one
// held. setDay() writes the day directly and stays silent about it. Both paths go through
// setRefused(), which keeps the flag and the accessible description in step.
DayBox::DayBox(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("2026-12-28"));
    setMaxLength(32);
    const QString sample = dayText(QDate(2026, 12, 28)) + QStringLiteral("MM");
    setMinimumWidth(fontMetrics().horizontalAdvance(sample) + 2 * fontMetrics().height());
    QAction* pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    pick->setText(QStringLiteral("Calendar"));
    connect(pick, &QAction::triggered, this, &DayBox::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DayBox::takeText);
    // Typing can lift a refusal but not raise one, so a half-written day is not marked before
    // editing finishes.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_refused && dayTextState(text()) != DayTextState::Refused)
            setRefused(false);
    });
}

QString DayBox::refusedWords()
{
    return QStringLiteral("Dates are written as 2026-12-28.");
}

void DayBox::setDay(QDate day)
{
    m_day = day;
    setText(dayText(day));
    setRefused(false);
}

void DayBox::takeText()
{
    const QDate typed = parseDayText(text());
    if (!typed.isValid()) {
        setRefused(true);
        return;
    }
    setText(dayText(typed));
    setRefused(false);
    // Leaving the box with its day unchanged ends here, after the text is put in standard form.
    if (typed == m_day)
        return;
    m_day = typed;
    Q_EMIT dayChosen();
}

void DayBox::setRefused(bool refused)
{
    if (refused == m_refused)
        return;
    m_refused = refused;
    setAccessibleDescription(refused ? refusedWords() : QString());
    Q_EMIT refusedChanged();
}

void DayBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DayBox::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        // The pick goes through the text, as if typed. Should clicked and activated both come for
        // one pick, the second finds the day already held and emits nothing.
        const auto pickDay = [this](QDate day) {
            m_calendar->hide();
            setText(dayText(day));
            takeText();
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, pickDay);
        connect(m_calendar, &QCalendarWidget::activated, this, pickDay);
    }
    m_calendar->setSelectedDate(m_day.isValid() ? m_day : QDate::currentDate());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

} // namespace summary
