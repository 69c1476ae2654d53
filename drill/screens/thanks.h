// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

class QPushButton;

namespace drill {

// THANKS: the farewell. Modeless, so the screen under it stays usable; its OK ends the
// program.
class Thanks final : public runtime::Screen
{
    Q_OBJECT

public:
    explicit Thanks(runtime::Forms& forms);

    QWidget* firstFocus() const override;

    static QString farewellText();

protected:
    void frameClosed() override;

private:
    QPushButton* m_ok = nullptr;
};

} // namespace drill
