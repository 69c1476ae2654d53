// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill module 731, Homonyms.
#include "drill/screens/drillprogram.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screensetup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The results are kept in the folder the program was started from: pinned now, so that
    // they never go to another folder that takes its path later (an empty mount point where
    // a share was).
    const runtime::PinnedFolder resultsFolder = runtime::PinnedFolder::currentDirectory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wordmere 731 Homonyms"));
    QApplication::setApplicationVersion(QStringLiteral("7.0"));
    // The program ends through its farewell screen, never because a handler briefly
    // left no screen shown.
    QApplication::setQuitOnLastWindowClosed(false);
    runtime::setUpScreens();

    runtime::DesktopServices services(QString::fromLatin1(drill::ProgramTitle));
    runtime::Forms forms(services);
    drill::RunState run;
    drill::declareDrillScreens(forms, run, resultsFolder);
    forms.show(drill::startScreen());
    return QApplication::exec();
}
