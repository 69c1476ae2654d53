// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/allocatorpolicy.h"
#include "launcher/core/identity.h"
#include "launcher/screens/launcherscreens.h"
#include "runtime/core/deliverer.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screensetup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <chrono>

int main(int argc, char* argv[])
{
    launcher::setAllocatorPolicy();
    // The folder the launcher was started in, where its modules keep their results files;
    // held now, as the modules hold it, so that the report screens read the same folder.
    const runtime::PinnedFolder resultsFolder = runtime::PinnedFolder::currentDirectory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("WORDMER1"));
    QApplication::setApplicationVersion(QStringLiteral(WORDMERE_VERSION));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(launcher::WindowIcon)));
    // Between the splash's OK and the main menu no screen is open; that must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    runtime::setUpScreens();

    runtime::DesktopServices services(launcher::programTitle());
    runtime::Forms forms(services);
    launcher::declareScreens(forms, resultsFolder);
    // The modules' results entries this computer keeps for the folder, because it could not
    // be reached when they were saved, go in from the start and then every half minute, on
    // workers, while the launcher is open.
    using namespace std::chrono_literals;
    runtime::Deliverer deliverer(QDir::currentPath(), runtime::Outbox(), {.retryEvery = 30s});
    forms.show(QString::fromLatin1(launcher::screens::Logo));
    return app.exec();
}
