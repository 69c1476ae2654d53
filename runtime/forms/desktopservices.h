// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/services.h"

#include <QPointer>
#include <QWidget>

namespace runtime {

// The services of a real desktop: Qt's dialogs, the system beep, the default printer
// through Qt's print support (CUPS), detached processes.
class DesktopServices final : public Services
{
public:
    explicit DesktopServices(QString programTitle);

    void messageBox(const QString& text) override;
    bool question(const QString& text) override;
    QString inputBox(const QString& prompt, const QString& title, int maxLength) override;
    void beep() override;
    void printScreenImage(QWidget* screen) override;
    QString saveFileName(const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    bool printSections(const QList<PrintSection>& sections) override;
    void startProgram(const QString& fileName, int style) override;
    void endProgram() override;
    const Clock& clock() const override { return m_clock; }

private:
    // The window a dialog stands over: the active one. Between two dialogs of one handler
    // the window system may not yet have given the focus back to the window the first stood
    // over, so the next stands over that window too rather than in the screen's middle.
    QWidget* dialogParent();

    SystemClock m_clock;
    QPointer<QWidget> m_dialogParent;
};

} // namespace runtime
