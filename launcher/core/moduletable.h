// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/design.h"

#include <QList>
#include <QString>

#include <optional>

namespace launcher {

// The two fonts the report screens set, both 8.25 pt.
constexpr runtime::FontDesign CourierNew{.face = runtime::Face::CourierNew, .points = 8.25};
constexpr runtime::FontDesign MsSansSerif{.face = runtime::Face::MsSansSerif, .points = 8.25};

// One subject module of the suite: its two menu entries, its report screen and the files
// that tie the launcher to the module's program.
struct Module
{
    int code = 0;
    QString topic;
    // The Subject Modules entry, which starts the module's program.
    QString startMenuName;
    QString startMenuCaption;
    // The Progress Reports entry, which shows the module's report screen.
    QString reportMenuName;
    QString reportMenuCaption;
    QString reportScreen;
    QString reportCaption;
    // A bare name, resolved in the current directory without regard to case.
    QString resultsFile;
    // A bare name, found by the program search beside the launcher or on PATH.
    QString programFile;

    // Fonts the report screen sets. Most set none on the screen and its buttons, and show
    // the results in Courier New.
    std::optional<runtime::FontDesign> reportScreenFont;         // none: the run-time's default
    std::optional<runtime::FontDesign> resultsFont = CourierNew; // none: the toolkit's default
    std::optional<runtime::FontDesign> reportButtonFont;         // none: the screen's

    // "Wordmere 735 Prefix and Suffix": how the module names itself.
    QString title() const;
};

// The ten modules, codes 731 to 740, in the order of both module menus.
const QList<Module>& modules();

std::optional<Module> moduleByCode(int code);

// The module whose program file is `programName` (a path or a bare name, with or without
// ".exe"), so one program installed under several names knows which module it stands for.
std::optional<Module> moduleForProgram(const QString& programName);

} // namespace launcher
