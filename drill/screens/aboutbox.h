// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

class QPushButton;

namespace drill {

// ABOUT: the module's name and version. Modeless; its OK only hides it.
class AboutBox final : public runtime::Screen
{
    Q_OBJECT

public:
    explicit AboutBox(runtime::Forms& forms);

    QWidget* firstFocus() const override;

private:
    QPushButton* m_ok = nullptr;
};

} // namespace drill
