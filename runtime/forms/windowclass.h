// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace runtime {

// Tells the desktop which menu entry the program's windows belong to: the desktop file
// name (the Wayland app_id), and on X the class of every window's WM_CLASS, whose instance
// stays the program's name. So a dock groups the windows of every program of the suite
// under the one entry. Called before the first window; calling it again does nothing more.
void nameWindowsForDesktopEntry();

} // namespace runtime
