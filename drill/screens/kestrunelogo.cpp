// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/kestrunelogo.h"

#include "drill/core/look.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillwindow.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"

#include <QPushButton>

namespace drill {

namespace {

// Shows the splash with its picture, the maker's name and an OK button. The design starts from the
// module's shared one, then drops the window buttons and sets its own colour and icon. Both OK and
// a close request from the window manager end in okClicked, which unloads the splash and shows the
// introduction, so there is a single way forward whichever the learner uses.
runtime::WindowDesign windowDesign()
{
    runtime::WindowDesign d =
        drillWindow(QString::fromLatin1(screens::Splash), QStringLiteral("KESTRUNE SOFTWARE"),
                    {840, 1500, 7965, 4950});
    d.border = runtime::Border::FixedSingle;
    d.controlBox = false;
    d.minButton = false;
    d.maxButton = false;
    d.background = look::LightGrey;
    // Replaces the icon path that drillWindow has already filled in, so it has to come after that
    // call.
    d.iconPath = QStringLiteral(":/drill/splash-icon.svg");
    return d;
}

} // namespace

KestruneLogo::KestruneLogo(runtime::Forms& forms) : runtime::Screen(forms, windowDesign())
{
    runtime::addPicture(client(), QStringLiteral("DISK8"), {1200, 120, 5415, 2175},
                        QStringLiteral(":/drill/splash-disk.svg"), true);
    runtime::addLabel(client(),
                      {.name = QStringLiteral("Label1"),
                       .place = {120, 2280, 7575, 855},
                       .text = QStringLiteral("Kestrune Development"),
                       .font = {.face = runtime::Face::MsSansSerif, .points = 24, .bold = true},
                       .foreground = runtime::WindowText,
                       .background = look::LightGrey,
                       .align = runtime::Align::Centre});
    m_ok = runtime::addButton(client(), {.name = QStringLiteral("cmdOK"),
                                         .place = {3360, 4200, 1215, 495},
                                         .caption = QStringLiteral("OK")});
    onClick(m_ok, [this] { okClicked(); });
}

// The window is not maximised, so centring decides where the learner sees it.
void KestruneLogo::load()
{
    runtime::Forms::centre(this);
}

QWidget* KestruneLogo::firstFocus() const
{
    return m_ok;
}

// The splash is unloaded, not hidden, since no later screen returns to it. The object has to
// outlast the unload call, because forms() is used once more to show the introduction.
void KestruneLogo::okClicked()
{
    forms().unload(name());
    forms().show(QString::fromLatin1(screens::Introduction));
}

// Alt+F4 or the window manager's close: taken as OK, so the run goes on.
void KestruneLogo::frameClosed()
{
    okClicked();
}

} // namespace drill
