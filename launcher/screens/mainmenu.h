// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/core/moduletable.h"
#include "runtime/forms/screen.h"

namespace launcher {

// The maximised main menu: starts the subject modules, shows their report screens and the
// about box, and quits.
class MainMenu final : public runtime::Screen
{
    Q_OBJECT

public:
    explicit MainMenu(runtime::Forms& forms);

protected:
    // Closing the main menu through its frame quits as the Exit menu does.
    void frameClosed() override;

private:
    void buildMenus();
    void startModule(const Module& module);
    void quit();
};

} // namespace launcher
