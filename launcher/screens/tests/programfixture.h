// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drillfixture.h"

#include "runtime/forms/forms.h"
#include "runtime/testing/recordingservices.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace launcher::testing {

enum class Program
{
    Drill,
    Launcher,
};

// The launcher on recording services, run in a temporary working folder of its own.
class LauncherFixture
{
public:
    LauncherFixture();
    ~LauncherFixture();

    // The names of every screen of the launcher.
    static QStringList everyScreen();

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;

public:
    runtime::RecordingServices services;
    runtime::Forms forms;
};

// Either program, with its screens declared, for the tests that go over both programs'
// screens.
class ProgramFixture
{
public:
    explicit ProgramFixture(Program program);

    runtime::Forms& forms();
    runtime::RecordingServices& services();
    // The drill module's fixture; only for Program::Drill.
    drill::testing::DrillFixture& drill() { return *m_drill; }

private:
    std::unique_ptr<drill::testing::DrillFixture> m_drill;
    std::unique_ptr<LauncherFixture> m_launcher;
};

} // namespace launcher::testing
