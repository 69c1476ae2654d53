// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programfixture.h"

#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "launcher/screens/launcherscreens.h"

#include <QDir>

namespace launcher::testing {

// Gives tests a program's forms together with the services that record what it does.
// ProgramFixture builds just the one fixture its argument picks, and its accessors then forward to
// whichever pointer is set. LauncherFixture notes the current folder, moves the process into a
// temporary one before declaring the screens, and goes back when destroyed.
LauncherFixture::LauncherFixture()
    : m_previousFolder(QDir::currentPath()), services(programTitle()), forms(services)
{
    QDir::setCurrent(m_folder.path());
    declareScreens(forms);
}

LauncherFixture::~LauncherFixture()
{
    // Leaves the temporary folder first: it is removed after this body, when the members are
    // destroyed.
    QDir::setCurrent(m_previousFolder);
}

QStringList LauncherFixture::everyScreen()
{
    QStringList names{QString::fromLatin1(screens::Logo), QString::fromLatin1(screens::MainMenu),
                      QString::fromLatin1(screens::About)};
    for (const Module& module : modules())
        names.append(module.reportScreen);
    return names;
}

ProgramFixture::ProgramFixture(Program program)
{
    if (program == Program::Drill)
        m_drill = std::make_unique<drill::testing::DrillFixture>();
    else
        m_launcher = std::make_unique<LauncherFixture>();
}

runtime::Forms& ProgramFixture::forms()
{
    return m_drill ? m_drill->forms : m_launcher->forms;
}

runtime::RecordingServices& ProgramFixture::services()
{
    return m_drill ? m_drill->services : m_launcher->services;
}

} // namespace launcher::testing
