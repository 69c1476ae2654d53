// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

namespace drill {

// The window every screen of the drill module starts from: its name, caption and design
// place, the module's screen font and its window icon. Each screen adds its own border,
// buttons and colours; the splash has an icon of its own.
runtime::WindowDesign drillWindow(const QString& name, const QString& caption,
                                  runtime::Twips place);

} // namespace drill
