// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/drillwindow.h"

#include "drill/core/look.h"

namespace drill {

// Fills in the settings the module's screens have in common and returns them by value, so a caller
// can override single fields without affecting other screens.
runtime::WindowDesign drillWindow(const QString& name, const QString& caption, runtime::Twips place)
{
    return {.name = name,
            .caption = caption,
            .place = place,
            .font = look::ScreenFont,
            .iconPath = QStringLiteral(":/drill/window-icon.svg")};
}

} // namespace drill
