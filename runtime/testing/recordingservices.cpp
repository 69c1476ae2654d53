// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/recordingservices.h"

#include "runtime/core/error.h"

#include <QTextDocument>

namespace runtime {

// Calls that would open a dialog, print or start a program become entries in public lists and
// counters, which a test reads afterwards. Answers come from queues filled beforehand: a question,
// input box or save-file dialog takes the front one, and an empty queue gives No or an empty
// string. A failure text that is set is thrown as an Error before that call records anything.
RecordingServices::RecordingServices(QString programTitle)
    : Services(std::move(programTitle)), m_clock(QDateTime(QDate(2001, 5, 14), QTime(16, 2, 37)))
{}

void RecordingServices::messageBox(const QString& text)
{
    messages.append({programTitle(), text});
    events.append(QStringLiteral("message: ") + text);
    // Called after recording, so the callback already finds this text at the end of messages and
    // events.
    if (onMessageBox)
        onMessageBox(text);
}

bool RecordingServices::question(const QString& text)
{
    questions.append(text);
    events.append(QStringLiteral("question: ") + text);
    return !questionAnswers.isEmpty() && questionAnswers.takeFirst();
}

QString RecordingServices::inputBox(const QString& prompt, const QString& title, int maxLength)
{
    prompts.append({prompt, title});
    // As a line edit takes what is typed or pasted: no more than maxLength.
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst().left(maxLength);
}

void RecordingServices::beep()
{
    ++beeps;
    events.append(QStringLiteral("beep"));
}

void RecordingServices::printScreenImage(QWidget* screen)
{
    if (!printFailure.isEmpty())
        throw Error(printFailure);
    ++printed;
    lastPrinted = screen;
}

QString RecordingServices::saveFileName(const QString& caption, const QString& suggestedPath,
                                        const QString&)
{
    saveFilePrompts.append({caption, suggestedPath});
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

bool RecordingServices::printSections(const QList<PrintSection>& sections)
{
    // Cancelling comes before failing: with both set, the call returns false and throws nothing.
    if (!printDialogAccepted)
        return false;
    if (!printFailure.isEmpty())
        throw Error(printFailure);
    QStringList texts;
    QList<PrintedSection> job;
    for (const PrintSection& section : sections) {
        texts.append(section.document->toPlainText());
        // The clone has no parent, so the shared pointer owns it and it outlives the section's own
        // document.
        job.append(
            {std::shared_ptr<QTextDocument>(section.document->clone()), section.orientation});
        printedDocumentCopies.append(job.back().document);
    }
    // One text per job but one copy per section: a job of two sections adds one entry here and two
    // to printedDocumentCopies.
    printedDocuments.append(texts.join(u'\n'));
    printedJobs.append(job);
    return true;
}

void RecordingServices::startProgram(const QString& fileName, int style)
{
    if (!startFailure.isEmpty())
        throw Error(startFailure);
    started.append({fileName, style});
}

void RecordingServices::endProgram()
{
    ++endRequests;
}

QStringList RecordingServices::messageTexts() const
{
    QStringList texts;
    for (const Shown& shown : messages)
        texts.append(shown.text);
    return texts;
}

// Empties only what was recorded; unused answers, failure texts, printDialogAccepted, onMessageBox
// and the clock stay as set.
void RecordingServices::clear()
{
    messages.clear();
    prompts.clear();
    questions.clear();
    events.clear();
    beeps = 0;
    printed = 0;
    lastPrinted = nullptr;
    saveFilePrompts.clear();
    printedDocuments.clear();
    printedDocumentCopies.clear();
    printedJobs.clear();
    started.clear();
    endRequests = 0;
}

} // namespace runtime
