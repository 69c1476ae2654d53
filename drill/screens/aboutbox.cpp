// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/aboutbox.h"

#include "drill/core/look.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillwindow.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"

#include <QPushButton>

namespace drill {

namespace {

// Builds the about box: the title line, a picture and an OK button. windowDesign starts from the
// design shared by the module and replaces its border and colours, and the constructor then places
// the controls in the client area. OK hides the window by its screen name and leads to no other
// screen, so whatever was open stays as it was.
runtime::WindowDesign windowDesign()
{
    runtime::WindowDesign d =
        drillWindow(QString::fromLatin1(screens::About),
                    QStringLiteral("About Kestrune Development "), {900, 1500, 8100, 3045});
    d.border = runtime::Border::FixedSingle;
    d.background = runtime::WindowBackground;
    d.foreground = runtime::WindowText;
    return d;
}

} // namespace

AboutBox::AboutBox(runtime::Forms& forms) : runtime::Screen(forms, windowDesign())
{
    runtime::addLabel(client(), {.name = QStringLiteral("Label1"),
                                 .place = {120, 120, 4815, 495},
                                 .text = QStringLiteral("Wordmere 731: Homonyms Version 7.0"),
                                 .font = look::ScreenFont,
                                 .foreground = runtime::WindowText});
    runtime::addPicture(client(), QStringLiteral("Image1"), {4440, 1560, 3255, 1215},
                        QStringLiteral(":/drill/about.svg"), true);
    m_ok = runtime::addButton(client(), {.name = QStringLiteral("Command1"),
                                         .place = {6840, 120, 975, 375},
                                         .caption = QStringLiteral("&OK")});
    // The constructor's parameter `forms` hides the inherited method of that name, so the call
    // needs `this->`.
    onClick(m_ok, [this] { this->forms().hide(name()); });
}

// The button is kept as a member so that it can be returned here after the constructor has
// finished.
QWidget* AboutBox::firstFocus() const
{
    return m_ok;
}

} // namespace drill
