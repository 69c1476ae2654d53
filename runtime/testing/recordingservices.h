// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace runtime {

// Services that show nothing: they record what the dialogs would have shown and answer
// them from a script.
class RecordingServices final : public Services
{
public:
    struct Shown
    {
        QString caption;
        QString text;
    };
    struct Prompt
    {
        QString prompt;
        QString title;
    };

    struct SaveFilePrompt
    {
        QString caption;
        QString suggestedPath;
    };

    explicit RecordingServices(QString programTitle);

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

    FixedClock& fixedClock() { return m_clock; }

    // What the next input boxes answer, in order; once spent, they answer "".
    QStringList inputAnswers;
    // What the next questions answer (true: Yes), in order; once spent, they answer No.
    QList<bool> questionAnswers;
    // Runs while a message box would be open, e.g. to look at the screens under it.
    std::function<void(const QString& text)> onMessageBox;
    // When set, printing fails with this reason.
    QString printFailure;
    // What the next save-file dialogs answer, in order; once spent, they are cancelled.
    QStringList saveFileAnswers;
    // When false, the print dialog is cancelled.
    bool printDialogAccepted = true;
    // When set, starting a program fails with this reason.
    QString startFailure;

    QList<Shown> messages;
    QList<Prompt> prompts;
    // The questions asked, in order.
    QStringList questions;
    // Everything audible or visible in order: "beep", "message: <text>" or "question: <text>".
    QStringList events;
    int beeps = 0;
    int printed = 0;
    QWidget* lastPrinted = nullptr;
    // The save-file dialogs shown: caption and suggested path.
    QList<SaveFilePrompt> saveFilePrompts;
    // The plain text of every job printed through the print dialog, its sections one after
    // the other.
    QStringList printedDocuments;
    // A copy of each section's document printed, in order, its formats and pictures kept, to
    // lay out as pages.
    QList<std::shared_ptr<QTextDocument>> printedDocumentCopies;
    // Each job printed: its sections' copies with their orientations.
    struct PrintedSection
    {
        std::shared_ptr<QTextDocument> document;
        QPageLayout::Orientation orientation;
    };
    QList<QList<PrintedSection>> printedJobs;
    QList<QPair<QString, int>> started;
    int endRequests = 0;

    QStringList messageTexts() const;
    void clear();

private:
    FixedClock m_clock;
};

} // namespace runtime
