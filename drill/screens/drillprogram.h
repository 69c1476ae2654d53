// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"

#include <QString>

namespace runtime {
class Deliverer;
class Forms;
} // namespace runtime

namespace drill {

// The program title, the caption of every message box of the drill module.
inline constexpr char ProgramTitle[] = "Wordmere 731 Homonyms Version 7.0";

// Screen names of the drill module.
namespace screens {
inline constexpr char Splash[] = "KESTRUNELOGO";
inline constexpr char Introduction[] = "INTRODUCTION";
inline constexpr char About[] = "ABOUT";
inline constexpr char Thanks[] = "THANKS";
inline constexpr char Score[] = "SCORE";
} // namespace screens

// Makes every screen of the drill module known to `forms`. The screens share `run`,
// which must outlive them. The results entry is appended by `deliverer`, to the results
// folder it pinned when the program started; both must outlive the screens.
void declareDrillScreens(runtime::Forms& forms, RunState& run, runtime::Deliverer& deliverer);

// The screen the program opens on: the splash, which hands over to the introduction.
inline QString startScreen()
{
    return QString::fromLatin1(screens::Splash);
}

} // namespace drill
