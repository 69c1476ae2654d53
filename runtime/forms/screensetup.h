// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace runtime {

// What every screen of a program relies on, set up once at program start, after the
// application object and before the first screen: screens are announced to screen readers
// as windows by their captions, the keyboard focus is drawn as a ring, and the windows
// name the suite's desktop entry. Test fixtures call it as the programs do; calling it
// again does nothing.
void setUpScreens();

} // namespace runtime
