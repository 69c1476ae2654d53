// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/catalogue.h"
#include "drill/core/runstate.h"
#include "runtime/forms/screen.h"

#include <QList>

class QLineEdit;
class QPushButton;

namespace drill {

// One drill screen, DRILL1 to DRILL30, built from its catalogue entry. Its answer boxes
// keep what was typed while the screen is hidden; NEXT (VIEW REPORT on the last drill)
// stores them into their answer slots.
class DrillScreen final : public runtime::Screen
{
    Q_OBJECT

public:
    DrillScreen(runtime::Forms& forms, RunState& run, const DrillEntry& entry);

    const DrillEntry& entry() const { return m_entry; }
    const QList<QLineEdit*>& answerBoxes() const { return m_boxes; }
    QWidget* firstFocus() const override;

protected:
    void frameClosed() override;

private:
    void checkAnswerClicked();
    void nextClicked();
    void backClicked();
    void exitClicked();
    void storeAnswers();

    RunState& m_run;
    const DrillEntry& m_entry;
    QList<QLineEdit*> m_boxes;
};

} // namespace drill
