// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill module 731, Homonyms.
#include "drill/screens/drillprogram.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screensetup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wordmere 731 Homonyms"));
    QApplication::setApplicationVersion(QStringLiteral("7.0"));
    QApplication::setDesktopFileName(QStringLiteral("example.kestrune.wordmere"));
    // The program ends through its farewell screen, never because a handler briefly
    // left no screen shown.
    QApplication::setQuitOnLastWindowClosed(false);
    runtime::setUpScreens();

    runtime::DesktopServices services(QString::fromLatin1(drill::ProgramTitle));
    runtime::Forms forms(services);
    drill::RunState run;
    drill::declareDrillScreens(forms, run);
    forms.show(drill::startScreen());
    return QApplication::exec();
}
