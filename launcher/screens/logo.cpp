// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/screens/logo.h"

#include "launcher/screens/launcherscreens.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"

#include <QPushButton>

namespace launcher {

namespace {

runtime::WindowDesign logoDesign()
{
    runtime::WindowDesign d;
    // Must equal the name declareScreens() registers, because goOn() unloads the splash by it.
    d.name = QString::fromLatin1(screens::Logo);
    d.caption = QStringLiteral("Kestrune Development");
    d.place = {1860, 1095, 5610, 5445};
    d.border = runtime::Border::FixedDialog;
    d.minButton = false;
    d.maxButton = false;
    // In &H00BBGGRR& order 0x00800000 is blue 0x80 with no green or red.
    d.background = look::DarkBlue;
    d.iconPath = QString::fromLatin1(WindowIcon);
    return d;
}

} // namespace

Logo::Logo(runtime::Forms& forms) : Screen(forms, logoDesign())
{
    runtime::addLabel(client(),
                      {.name = QStringLiteral("Label1"),
                       .place = {0, 240, 5775, 855},
                       .text = QStringLiteral("Kestrune Development"),
                       .font = {.face = runtime::Face::MsSansSerif, .points = 24, .bold = true},
                       .foreground = look::Yellow,
                       .align = runtime::Align::Centre});
    runtime::addPicture(client(), QStringLiteral("Image1"), {1800, 1320, 2175, 2655},
                        QStringLiteral(":/launcher/logo.svg"), true);
    auto* ok = runtime::addButton(client(), {.name = QStringLiteral("cmdOK"),
                                             .place = {2160, 4800, 1215, 495},
                                             .caption = QStringLiteral("&OK")});
    // Shares goOn() with frameClosed(), so the button and the window frame lead to the same place.
    onClick(ok, [this] { goOn(); });
}

void Logo::load()
{
    // Centring needs the splash's own size, which its layout gives only when activated.
    adjustSize();
    runtime::Forms::centre(this);
}

void Logo::frameClosed()
{
    goOn();
}

// The one way out of the splash. Unloading comes first, so for a moment no window is open; main()
// turns off quitOnLastWindowClosed so that this gap does not end the program before the main menu
// is shown.
void Logo::goOn()
{
    forms().unload(name());
    forms().show(QString::fromLatin1(screens::MainMenu));
}

} // namespace launcher
