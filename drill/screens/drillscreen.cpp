// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/drillscreen.h"

#include "drill/core/checking.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillwindow.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace drill {

namespace {

// Builds a question screen from its catalogue entry and handles its buttons. The constructor adds
// the labels, the answer boxes and then the buttons, keeping m_boxes in the same order as the
// entry's boxes; checking and storing both pair them by index. Checking reads the boxes without
// touching the shared run, and only going forward writes the answers into it. Moving between
// drills hides this screen and shows the neighbour by a name made from its number.
runtime::WindowDesign windowDesign(const DrillEntry& entry)
{
    runtime::WindowDesign d =
        drillWindow(drillScreenName(entry.number), QString::fromLatin1(entry.caption),
                    {DrillDesignPlace.left, DrillDesignPlace.top, entry.width, entry.height});
    d.border = runtime::Border::Sizable;
    d.background = look::Teal;
    return d;
}

// The text is decoded as UTF-8 but the name as Latin-1, so a label's text may hold characters that
// its name may not.
runtime::LabelDesign labelDesign(const DrillLabel& label)
{
    runtime::LabelDesign d;
    d.name = QString::fromLatin1(label.name);
    d.place = label.place;
    d.text = QString::fromUtf8(label.text);
    d.align = label.centred ? runtime::Align::Centre : runtime::Align::Left;
    d.border = label.bordered;
    const LabelLook style = labelLook(label.style);
    d.font = style.font;
    d.foreground = style.text;
    return d;
}

} // namespace

DrillScreen::DrillScreen(runtime::Forms& forms, RunState& run, const DrillEntry& entry)
    : runtime::Screen(forms, windowDesign(entry)), m_run(run), m_entry(entry)
{
    for (const DrillLabel& label : entry.labels)
        runtime::addLabel(client(), labelDesign(label));

    // Boxes must be appended in catalogue order with none left out, or answers would go to the
    // wrong slots.
    for (std::size_t index = 0; index < entry.boxes.size(); ++index) {
        const AnswerBox& box = entry.boxes[index];
        QLineEdit* edit = runtime::addTextBox(
            client(), {.name = QString::fromLatin1(box.name),
                       .place = box.place,
                       .maxLength = maxLength(box),
                       .font = look::ScreenFont,
                       .foreground = entry.greenAnswerText ? look::Green : look::Yellow,
                       .background = look::Black});
        // The index counts from 0, so the first of several boxes is "Answer 1"; a box on its own
        // gets no number.
        edit->setAccessibleName(entry.boxes.size() > 1 ? QStringLiteral("Answer %1").arg(index + 1)
                                                       : QStringLiteral("Answer"));
        edit->setAccessibleDescription(questionFor(entry, index));
        m_boxes.append(edit);
    }

    const ButtonRow& row = entry.buttons;
    // The tab order starts with the answer boxes, and each button added below joins its end.
    QList<QWidget*> tabOrder(m_boxes.cbegin(), m_boxes.cend());
    auto addRowButton = [&](const DrillButton& button, void (DrillScreen::*handler)()) {
        // A null or empty name means the drill lacks this button, which then gets neither a widget
        // nor a tab stop. Null is tested first, since the second test reads through the pointer.
        if (!button.name || !*button.name)
            return;
        QPushButton* push =
            runtime::addButton(client(), {.name = QString::fromLatin1(button.name),
                                          .place = button.place,
                                          .caption = QString::fromLatin1(button.caption)});
        // The handler is captured by value because the connection outlives this call of
        // addRowButton.
        onClick(push, [this, handler] { (this->*handler)(); });
        tabOrder.append(push);
    };
    // The order of these four calls is also the tab order of the buttons.
    addRowButton(row.check, &DrillScreen::checkAnswerClicked);
    addRowButton(row.next, &DrillScreen::nextClicked);
    addRowButton(row.back, &DrillScreen::backClicked);
    addRowButton(row.exit, &DrillScreen::exitClicked);
    // Links neighbours in pairs: box, check, next gives box to check, then check to next. With
    // fewer than two widgets the loop does not run.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

// Null tells the caller that a drill without answer boxes has no preferred control.
QWidget* DrillScreen::firstFocus() const
{
    return m_boxes.isEmpty() ? nullptr : m_boxes.first();
}

// Texts are passed on as typed, with no trimming, and an empty box is passed on too, so a cleared
// answer does not leave the old one in the run.
void DrillScreen::storeAnswers()
{
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        m_run.setSlot(m_entry.boxes[std::size_t(i)].slot, m_boxes.at(i)->text());
}

// Each box is judged on its text at the moment its turn comes; the message boxes are
// modal, so the texts cannot change in between.
void DrillScreen::checkAnswerClicked()
{
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        const CheckMessage message =
            checkBox(m_entry.boxes[std::size_t(i)].slot, m_boxes.at(i)->text());
        if (message.beep)
            services().beep();
        services().messageBox(message.text);
    }
}

void DrillScreen::nextClicked()
{
    storeAnswers();
    if (m_entry.number < DrillCount) {
        forms().hide(name());
        forms().show(drillScreenName(m_entry.number + 1));
        return;
    }
    // VIEW REPORT: the report is up before the last drill goes, so that the learner never
    // sees the bare desktop in between.
    forms().show(QString::fromLatin1(screens::Score));
    forms().hide(name());
}

// Nothing is stored here; the text stays in the boxes until the learner goes forward from this
// screen again. The drill's number must be above 1, as drill 1 would ask for a drill 0.
void DrillScreen::backClicked()
{
    forms().hide(name());
    forms().show(drillScreenName(m_entry.number - 1));
}

// Unlike the moves between drills, this neither hides the screen nor stores its answers.
void DrillScreen::exitClicked()
{
    forms().show(QString::fromLatin1(screens::Thanks));
}

// Closing a drill screen through its frame is taken as EXIT: the farewell screen comes up
// and the drill stays where it was, so no hidden screen is left without a visible one.
void DrillScreen::frameClosed()
{
    exitClicked();
}

} // namespace drill
