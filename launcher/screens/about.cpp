// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/screens/about.h"

#include "launcher/screens/launcherscreens.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"

#include <QPushButton>

namespace launcher {

namespace {

// Puts up the launcher's about box: aboutDesign() describes the window, and the constructor passes
// that to Screen, then fills the client area with a label, a picture and an OK button that hides
// the screen through Forms.
runtime::WindowDesign aboutDesign()
{
    runtime::WindowDesign d;
    d.name = QString::fromLatin1(screens::About);
    d.caption = QStringLiteral("About Kestrune Development ");
    // Left, top, width, height: the controls reach 6840 + 975 = 7815 across and 1560 + 1215 = 2775
    // down, so a smaller window would cut them off.
    d.place = {900, 1500, 8100, 3045};
    d.border = runtime::Border::FixedSingle;
    d.minButton = false;
    d.maxButton = false;
    d.background = runtime::WindowBackground;
    d.foreground = runtime::WindowText;
    d.font = {.face = runtime::Face::MsSansSerif, .points = 8.25, .bold = true};
    d.iconPath = QString::fromLatin1(WindowIcon);
    return d;
}

} // namespace

About::About(runtime::Forms& forms) : Screen(forms, aboutDesign())
{
    runtime::addLabel(client(), {.name = QStringLiteral("Label1"),
                                 .place = {120, 120, 4815, 495},
                                 .text = QStringLiteral("Wordmere Level I Version 1.0"),
                                 .font = aboutDesign().font});
    runtime::addPicture(client(), QStringLiteral("Image1"), {4440, 1560, 3255, 1215},
                        QStringLiteral(":/launcher/about.svg"), true);
    auto* ok = runtime::addButton(client(), {.name = QStringLiteral("Command1"),
                                             .place = {6840, 120, 975, 375},
                                             .caption = QStringLiteral("&OK")});
    // These are the design's own background and foreground, so change both places together.
    runtime::takeToolkitLook(ok,
                             {{QPalette::Button, runtime::WindowBackground, runtime::WindowText}});
    // The constructor's parameter shadows the forms() method, so the lambda needs this-> to reach
    // it.
    onClick(ok, [this] { this->forms().hide(name()); });
}

} // namespace launcher
