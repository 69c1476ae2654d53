// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

namespace launcher {

// The splash the launcher opens on; its OK leads to the main menu.
class Logo final : public runtime::Screen
{
    Q_OBJECT

public:
    explicit Logo(runtime::Forms& forms);

    void load() override;

protected:
    // Closing the splash through its frame does what its OK does.
    void frameClosed() override;

private:
    void goOn();
};

} // namespace launcher
