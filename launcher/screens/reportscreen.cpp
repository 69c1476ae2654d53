// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/screens/reportscreen.h"

#include "drill/core/resultsentry.h"
#include "drill/core/resultsfile.h"
#include "launcher/core/reporttext.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reporttextbox.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"
#include "summary/screens/classsummarywindow.h"

#include <QApplication>
#include <QPushButton>

namespace launcher {

namespace {

runtime::WindowDesign designFor(const Module& module)
{
    runtime::WindowDesign design;
    design.name = module.reportScreen;
    design.caption = module.reportCaption;
    design.place = {1140, 1515, 6690, 4140};
    design.maximised = true;
    design.background = look::DarkBlue;
    design.iconPath = QString::fromLatin1(WindowIcon);
    if (module.reportScreenFont)
        design.font = *module.reportScreenFont;
    return design;
}

} // namespace

ReportScreen::ReportScreen(runtime::Forms& forms, const Module& module,
                           runtime::PinnedFolder resultsFolder, OpenReport open)
    : Screen(forms, designFor(module)), m_module(module), m_resultsFolder(std::move(resultsFolder)),
      m_open(std::move(open)), m_reader(new ReportReader(this))
{
    m_text = new ReportTextBox(client());
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(runtime::pixelRect({240, 240, 9015, 5295}));
    m_text->setAccessibleName(QStringLiteral("Results"));
    m_text->setFont(module.resultsFont ? runtime::font(*module.resultsFont) : QApplication::font());

    m_viewResults = runtime::addButton(client(), {QStringLiteral("cmdViewResults"),
                                                  {6480, 5880, 1215, 495},
                                                  QStringLiteral("&View Results"),
                                                  module.reportButtonFont});
    m_closeReport = runtime::addButton(client(), {QStringLiteral("cmdCloseReport"),
                                                  {8040, 5880, 1215, 495},
                                                  QStringLiteral("&Close Report"),
                                                  module.reportButtonFont});
    // Only module 731's results are known well enough to sum up. The button comes last in
    // the tab order, so the two described buttons keep theirs.
    if (module.code == 731) {
        auto* classSummary = runtime::addButton(client(), {QStringLiteral("cmdClassSummary"),
                                                           {4920, 5880, 1335, 495},
                                                           QStringLiteral("Class &Summary")});
        onClick(classSummary, [this] { showClassSummary(); });
    }
    client()->setMinimumSize(runtime::pixelSize(9015 + 480, 5880 + 495 + 240));

    m_text->setGuard([this](const std::function<void()>& turn) { guarded(turn); });
    onClick(m_viewResults, [this] { viewResults(); });
    onClick(m_closeReport, [this] { this->forms().hide(name()); });
    connect(m_reader, &ReportReader::ended, this,
            [this](ReportOpening::Outcome outcome) { guarded([&] { readEnded(outcome); }); });
    connect(m_reader, &ReportReader::noAnswer, this,
            [this] { m_text->setPlainText(noAnswerText(m_module.resultsFile)); });
}

void ReportScreen::load()
{
    m_lineBreak = QStringLiteral("\r\n");
}

bool ReportScreen::isReading() const
{
    return m_reader->isWaiting() || m_text->isFilling();
}

QString ReportScreen::noAnswerText(const QString& fileName)
{
    return QStringLiteral("%1 could not be read: the results folder does not answer.")
        .arg(fileName);
}

// The file is opened and read by workers, so that a share that does not answer stops no
// screen: the box says so meanwhile, and the file is shown once the share answers.
void ReportScreen::viewResults()
{
    m_text->empty();
    m_reader->read([open = m_open, folder = m_resultsFolder, fileName = m_module.resultsFile,
                    lineBreak = m_lineBreak,
                    countsKept = m_module.resultsFile.compare(QLatin1String(drill::ResultsFileName),
                                                              Qt::CaseInsensitive) == 0] {
        // The drill module's runs this computer keeps for the folder are counted here, on the
        // worker: a home folder may be on a share too.
        const QString note =
            countsKept ? drill::keptRunsNote(drill::keptRuns(folder.path()), fileName) : QString();
        return open(folder, fileName, lineBreak, note.isEmpty() ? note : note + lineBreak);
    });
}

// A file that cannot be opened or read ends the click without a word: the box keeps what
// it holds (the lines read so far), and the next click starts afresh. Other errors are
// faults of the program and go to the screen's guard. A results folder that has gone (a
// share unmounted) is said, since an empty box would look like a folder without results;
// once it is back, the next click reads it again.
void ReportScreen::readEnded(ReportOpening::Outcome outcome)
{
    using Outcome = ReportOpening::Outcome;
    m_text->empty();
    if (outcome == Outcome::Opened) {
        m_text->fill(m_reader->takeText());
        return;
    }
    // The runs this computer keeps are told even while the file cannot be read.
    if (!m_reader->heading().isEmpty())
        m_text->setPlainText(m_reader->heading());
    if (outcome == Outcome::FolderUnreachable)
        services().messageBox(
            QStringLiteral("%1 could not be read: %2")
                .arg(m_module.resultsFile, QString::fromLatin1(drill::FolderUnreachableReason)));
}

void ReportScreen::showClassSummary()
{
    if (!m_classSummary) {
        m_classSummary = new summary::ClassSummaryWindow(services(), m_resultsFolder,
                                                         m_module.resultsFile, this);
        m_classSummary->setKeptRunsCounter(&drill::keptRuns);
    }
    m_classSummary->open();
}

} // namespace launcher
