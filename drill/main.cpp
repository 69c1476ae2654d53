// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill module 731, Homonyms.
#include "drill/screens/drillprogram.h"
#include "runtime/core/deliverer.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screensetup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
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
    // The results are kept in the folder the program was started from, pinned at once on a
    // worker (a share that does not answer must not keep the first screen away), so that they
    // never go to another folder that takes its path later (an empty mount point where a
    // share was). What this computer keeps for that folder is delivered from now on.
    runtime::Deliverer deliverer(QDir::currentPath(), runtime::Outbox(), {});
    drill::declareDrillScreens(forms, run, deliverer);
    forms.show(drill::startScreen());
    return QApplication::exec();
}
