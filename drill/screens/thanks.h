// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

class QPushButton;

namespace runtime {
class Deliverer;
}

namespace drill {

// THANKS: the farewell. Modeless, so the screen under it stays usable; its OK ends the
// program. While the results entry is still being saved, the learner is asked once whether
// to leave now (the entry is then kept on this computer) or when it is saved.
class Thanks final : public runtime::Screen
{
    Q_OBJECT

public:
    Thanks(runtime::Forms& forms, runtime::Deliverer& deliverer);

    QWidget* firstFocus() const override;

    static QString farewellText();

protected:
    void frameClosed() override;

private:
    void leave();
    void leaveIfWaiting();

    runtime::Deliverer& m_deliverer;
    QPushButton* m_ok = nullptr;
    bool m_asked = false;
    bool m_waiting = false;
};

} // namespace drill
