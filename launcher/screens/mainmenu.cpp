// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/screens/mainmenu.h"

#include "launcher/core/identity.h"
#include "launcher/screens/launcherscreens.h"
#include "runtime/core/error.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace launcher {

namespace {

// Builds the launcher's main window and turns its menu clicks into started programs, shown screens
// or the end of the launcher. The constructor hands this fixed design to Screen, places the label
// and the picture, then fills the menu bar from the module table, so that one table row yields
// both a start entry and a report entry. The Quit entry and the window's frame meet in the same
// method.
runtime::WindowDesign mainMenuDesign()
{
    runtime::WindowDesign d;
    d.name = QString::fromLatin1(screens::MainMenu);
    d.caption = QStringLiteral("Main Menu - Kestrune Development");
    d.place = {1140, 1800, 6690, 4140};
    d.maximised = true;
    d.background = look::DarkBlue;
    d.iconPath = QString::fromLatin1(WindowIcon);
    return d;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromUtf8(name));
    // A menu bar lists its menus as actions, so code that walks bar->actions() sees this name and
    // not the one set on the QMenu.
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

QAction* addEntry(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

MainMenu::MainMenu(runtime::Forms& forms) : Screen(forms, mainMenuDesign())
{
    runtime::addLabel(client(), {.name = QStringLiteral("Label1"),
                                 .place = {960, 360, 7815, 615},
                                 .text = QStringLiteral("Wordmere Level I"),
                                 .font = {.face = runtime::Face::MsSansSerif, .points = 24},
                                 .foreground = look::Yellow,
                                 .align = runtime::Align::Centre});
    runtime::addPicture(client(), QStringLiteral("Image1"), {1560, 1320, 6615, 3615},
                        QStringLiteral(":/launcher/main-menu.svg"), true);
    // The widest and the lowest item set the minimum: the label ends at 960 + 7815 = 8775, beyond
    // the picture's 1560 + 6615 = 8175, and the picture ends at 1320 + 3615 = 4935.
    client()->setMinimumSize(runtime::pixelSize(960 + 7815, 1320 + 3615));
    buildMenus();
}

void MainMenu::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* subjects = addMenu(bar, "SubjectModulesMenu", "&Subject Modules");
    QMenu* reports = addMenu(bar, "ProgressReportsMenu", "&Progress Reports");
    for (const Module& module : modules()) {
        // Both handlers hold their own copy of the module, because they run long after this loop's
        // reference is gone.
        onTriggered(addEntry(subjects, module.startMenuName, module.startMenuCaption),
                    [this, module] { startModule(module); });
        onTriggered(addEntry(reports, module.reportMenuName, module.reportMenuCaption),
                    [this, module] { this->forms().show(module.reportScreen); });
    }
    QMenu* about = addMenu(bar, "AboutMenu", "&About");
    onTriggered(addEntry(about, QStringLiteral("AboutKestruneDevelopmentMenu"),
                         QStringLiteral("About &Kestrune Development")),
                [this] { this->forms().show(QString::fromLatin1(screens::About)); });
    QMenu* exit = addMenu(bar, "ExitMenu", "E&xit");
    onTriggered(addEntry(exit, QStringLiteral("QuitWordmereLevelIMenu"),
                         QStringLiteral("&Quit Wordmere Level I")),
                [this] { quit(); });
}

// A module that cannot be started is named in one message; the launcher goes on.
void MainMenu::startModule(const Module& module)
{
    try {
        services().startProgram(module.programFile, 1);
    } catch (const runtime::Error& error) {
        // Both texts go into one arg() call, so a percent sign and digit inside the title are not
        // taken for a place marker, as they could be in chained calls.
        services().messageBox(QStringLiteral("The subject module %1 could not be started. %2")
                                  .arg(module.title(), error.message()));
    }
}

void MainMenu::quit()
{
    // The farewell comes before the request to end, so the learner can still read it.
    services().messageBox(farewellText());
    services().endProgram();
}

void MainMenu::frameClosed()
{
    quit();
}

} // namespace launcher
