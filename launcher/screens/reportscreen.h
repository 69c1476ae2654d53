// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/core/moduletable.h"
#include "launcher/core/reportreader.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/forms/screen.h"

class QPushButton;

namespace summary {
class ClassSummaryWindow;
}

namespace launcher {

class ReportTextBox;

// Report731 to Report740: one module's results file, shown line by line on request.
class ReportScreen final : public runtime::Screen
{
    Q_OBJECT

public:
    ReportScreen(runtime::Forms& forms, const Module& module, runtime::PinnedFolder resultsFolder,
                 OpenReport open = openReport);

    void load() override;

    const Module& module() const { return m_module; }
    ReportTextBox* textBox() const { return m_text; }
    // The last View Results has not ended: its file is being opened or read into the box.
    bool isReading() const;

    // Shown in the box while the results folder does not answer View Results.
    static QString noAnswerText(const QString& fileName);
    // The class summary window of Report731, once opened.
    summary::ClassSummaryWindow* classSummary() const { return m_classSummary; }

private:
    void viewResults();
    void readEnded(ReportOpening::Outcome outcome);
    void showClassSummary();

    Module m_module;
    runtime::PinnedFolder m_resultsFolder;
    OpenReport m_open;
    ReportReader* m_reader = nullptr;
    QString m_lineBreak;
    ReportTextBox* m_text = nullptr;
    QPushButton* m_viewResults = nullptr;
    QPushButton* m_closeReport = nullptr;
    summary::ClassSummaryWindow* m_classSummary = nullptr;
};

} // namespace launcher
