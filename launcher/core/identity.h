// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace launcher {

// The caption of every message box of the launcher.
inline QString programTitle()
{
    return QStringLiteral("Wordmere Level I");
}

// Shown once when the learner quits, on one line.
inline QString farewellText()
{
    return QStringLiteral("Thanks for using Kestrune's Wordmere Level I"
                          " Written by Tamsin Quellbrook for Kestrune Development"
                          " www.kestrune.example"
                          " wordmere@kestrune.example");
}

} // namespace launcher
