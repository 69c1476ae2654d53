// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

class QPushButton;

namespace drill {

// The splash KESTRUNELOGO: the maker's emblem and name; its OK hands over to the
// introduction. It has no control box, so OK is the only way on.
class KestruneLogo final : public runtime::Screen
{
    Q_OBJECT

public:
    explicit KestruneLogo(runtime::Forms& forms);

    void load() override;
    QWidget* firstFocus() const override;

protected:
    void frameClosed() override;

private:
    void okClicked();

    QPushButton* m_ok = nullptr;
};

} // namespace drill
