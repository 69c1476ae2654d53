// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"
#include "runtime/forms/screen.h"

class QPushButton;

namespace drill {

// INTRODUCTION: what the cycle teaches; its OK asks for the learner's name and leads
// to the first drill. Its menu opens the about box.
class Introduction final : public runtime::Screen
{
    Q_OBJECT

public:
    Introduction(runtime::Forms& forms, RunState& run);

    void load() override;
    QWidget* firstFocus() const override;

protected:
    void frameClosed() override;

private:
    void okClicked();

    RunState& m_run;
    QPushButton* m_ok = nullptr;
};

} // namespace drill
