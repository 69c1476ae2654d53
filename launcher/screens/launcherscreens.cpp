// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/screens/launcherscreens.h"

#include "launcher/core/moduletable.h"
#include "launcher/screens/about.h"
#include "launcher/screens/logo.h"
#include "launcher/screens/mainmenu.h"
#include "launcher/screens/reportscreen.h"
#include "runtime/forms/forms.h"

// The pictures live in this static library; nothing else would pull them into a program.
static void registerArtwork()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, which is why this function stands
    // outside `launcher`.
    Q_INIT_RESOURCE(launcher_art);
}

namespace launcher {

// Only registers a factory under each name; the screens are constructed when a factory is called,
// not here.
void declareScreens(runtime::Forms& forms, const runtime::PinnedFolder& resultsFolder)
{
    registerArtwork();
    forms.declare(QString::fromLatin1(screens::Logo),
                  [](runtime::Forms& f) { return new Logo(f); });
    forms.declare(QString::fromLatin1(screens::MainMenu),
                  [](runtime::Forms& f) { return new MainMenu(f); });
    forms.declare(QString::fromLatin1(screens::About),
                  [](runtime::Forms& f) { return new About(f); });
    for (const Module& module : modules()) {
        // Module and folder are captured by value because the factory outlives this call. A
        // reference to `resultsFolder` would dangle when the default argument is used, since that
        // temporary ends with the call.
        forms.declare(module.reportScreen, [module, resultsFolder](runtime::Forms& f) {
            return new ReportScreen(f, module, resultsFolder);
        });
    }
}

} // namespace launcher
