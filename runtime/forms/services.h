// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/clock.h"
#include "runtime/forms/printpages.h"

#include <QList>
#include <QString>

class QTextDocument;
class QWidget;

namespace runtime {

// Every effect a program has on its platform: dialogs, sound, printing, starting and
// ending programs, the clock. The programs use the desktop's; tests put a recording one
// in its place.
class Services
{
public:
    explicit Services(QString programTitle) : m_title(std::move(programTitle)) {}
    virtual ~Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The caption of every message box of the program.
    const QString& programTitle() const { return m_title; }

    // Modal; the text and one OK button, captioned with the program title.
    virtual void messageBox(const QString& text) = 0;
    // Modal one-line box with OK and Cancel, taking at most `maxLength` UTF-16 code units.
    // OK gives the text, Cancel the empty text.
    // Modal; the text with Yes and No, captioned with the program title. True for Yes.
    virtual bool question(const QString& text) = 0;
    virtual QString inputBox(const QString& prompt, const QString& title, int maxLength) = 0;
    virtual void beep() = 0;
    // Prints an image of `screen`. Throws runtime::Error on any failure.
    virtual void printScreenImage(QWidget* screen) = 0;
    // Modal save-file dialog starting at `suggestedPath`; `filter` as Qt's file dialogs take
    // it ("CSV files (*.csv)"). Gives the chosen path, or the empty text when cancelled.
    virtual QString saveFileName(const QString& caption, const QString& suggestedPath,
                                 const QString& filter) = 0;
    // Modal print dialog, then prints `sections` on the printer chosen there as one job named
    // by the first document's title, each section from a page of its own in its orientation
    // (paintSections()). False when the dialog is cancelled; throws runtime::Error on any
    // failure.
    virtual bool printSections(const QList<PrintSection>& sections) = 0;
    // The same for one document on portrait pages.
    bool printDocument(const QTextDocument& document) { return printSections({{&document}}); }
    // Starts a program by bare file name without waiting; it inherits the current
    // directory. Style 1 is a normal window with the focus. Throws runtime::Error when the
    // program is not found or cannot be started.
    virtual void startProgram(const QString& fileName, int style) = 0;
    // Ends the program at once: its screens vanish and no further handler runs.
    virtual void endProgram() = 0;
    virtual const Clock& clock() const = 0;

private:
    QString m_title;
};

} // namespace runtime
