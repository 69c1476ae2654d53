// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"
#include "runtime/core/deliverer.h"
#include "runtime/forms/forms.h"
#include "runtime/testing/recordingservices.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace drill::testing {

// A drill module on recording services, run in its own temporary working folder and with
// an outbox of its own, with helpers that drive its real widgets. `saving` may put a
// stand-in in place of the append, or shorten its waits.
class DrillFixture
{
public:
    explicit DrillFixture(runtime::Deliverer::Options saving = {});
    ~DrillFixture();

    runtime::RecordingServices services;
    runtime::Forms forms;
    RunState run;

    QString folder() const { return m_folder.path(); }
    QString outboxFolder() const { return m_outbox.path(); }
    runtime::Deliverer& deliverer() const { return *m_deliverer; }

    // Shows the start screen and goes through the splash and the name prompt to DRILL1.
    void startRun(const QString& learnerName = QStringLiteral("Student 7"));
    // Types `text` into box `box` (1-based) of drill `drill`, which must be loaded; text
    // beyond Latin-1 goes in as a paste.
    void type(int drill, int box, const QString& text);
    QLineEdit* box(int drill, int box) const;
    QPushButton* button(const QString& screen, const QString& name) const;
    void click(const QString& screen, const QString& buttonName);
    // Goes forward with NEXT from the drill shown to drill `drill`.
    void nextTo(int drill);
    // From DRILL1 on: types answer(slot) into every box of every drill, going on with NEXT,
    // and ends with VIEW REPORT on DRILL30, then (`waitForSave`) waits until the results
    // entry is saved or kept.
    void answerEveryDrill(const std::function<QString(int slot)>& answer, bool waitForSave = true);
    // Lets events run until the results entry is saved or kept; false when it was not by
    // then.
    bool waitUntilSaved(int timeoutMs = 15000);
    // The names of every screen of the drill module.
    static QStringList everyScreen();
    // The only visible screen, or an empty string when there are none or several.
    QString shownScreen() const;

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_outbox;
    QString m_previousFolder;
    std::unique_ptr<runtime::Deliverer> m_deliverer;
};

} // namespace drill::testing
