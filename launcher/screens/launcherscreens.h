// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/design.h"
#include "runtime/core/pinnedfolder.h"

namespace runtime {
class Forms;
}

namespace launcher {

// Screen names of the launcher; the report screens' are in the Module table.
namespace screens {
inline constexpr char Logo[] = "Logo";
inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char About[] = "ABOUT";
} // namespace screens

// What the launcher's screens share: the window icon and the colours, &H00BBGGRR&.
inline constexpr char WindowIcon[] = ":/launcher/wordmere-icon.svg";
namespace look {
constexpr runtime::DesignColour DarkBlue = 0x00800000u;
constexpr runtime::DesignColour Yellow = 0x0000ffffu;
} // namespace look

// Makes every screen of the launcher known to `forms`: Logo, MainMenu, ABOUT and the
// report screens of the Module table, which read the results files in `resultsFolder`.
void declareScreens(runtime::Forms& forms, const runtime::PinnedFolder& resultsFolder =
                                               runtime::PinnedFolder::currentDirectory());

} // namespace launcher
