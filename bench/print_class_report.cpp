// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the class summary of a folder's 731.dat into PDF files, as Print... would on paper,
// without a print dialog, to look at the pages:
//   print_class_report FOLDER OUT.pdf [QUESTION QUESTION.pdf]
// With QUESTION (1 to 54), that question's view is printed too. It tells how long the layout
// and the printing took and how many table rows the layout left parted across pages (none).
// WORDMERE_PRINT_DPI sets the printer's resolution; WORDMERE_PRINT_TO_PRINTER prints on the
// default printer instead of the files.

#include "runtime/core/pinnedfolder.h"
#include "runtime/forms/printpages.h"
#include "runtime/testing/printedrows.h"
#include "runtime/testing/recordingservices.h"
#include "summary/core/summaryreader.h"
#include "summary/screens/classsummarywindow.h"
#include "summary/screens/questionview.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The last job printed, into `path`.
bool printLastJob(runtime::RecordingServices& services, const char* path)
{
    if (services.printedJobs.isEmpty())
        return false;
    QList<runtime::PrintSection> sections;
    for (const auto& section : services.printedJobs.last())
        sections.append({section.document.get(), section.orientation});
    QPrinter printer(QPrinter::HighResolution);
    if (qEnvironmentVariableIsEmpty("WORDMERE_PRINT_TO_PRINTER")) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(path));
    }
    if (const int dpi = qEnvironmentVariableIntValue("WORDMERE_PRINT_DPI"); dpi > 0)
        printer.setResolution(dpi);
    printer.setDocName(sections.front().document->metaInformation(QTextDocument::DocumentTitle));
    QElapsedTimer timer;
    timer.start();
    const bool printed = runtime::paintSections(printer, sections);
    std::printf("%s: %lld ms to lay out and print at %d dpi\n", path, qint64(timer.elapsed()),
                printer.resolution());
    // The same layout again, to count what it left parted.
    timer.restart();
    int parted = 0;
    for (const runtime::PrintSection& section : sections) {
        printer.setPageOrientation(section.orientation);
        std::unique_ptr<QTextDocument> copy(section.document->clone());
        runtime::layOutPages(*copy, printer);
        for (QTextFrame* frame : copy->rootFrame()->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(frame))
                parted += int(runtime::rowsAcrossPages(*copy, *table).size());
        }
    }
    std::printf("%s: %lld ms to lay out again, %d table rows parted across pages\n", path,
                qint64(timer.elapsed()), parted);
    return printed;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: print_class_report FOLDER OUT.pdf [QUESTION QUESTION.pdf]\n");
        return 2;
    }
    runtime::RecordingServices services(QStringLiteral("Wordmere Level I"));
    services.fixedClock().set(QDateTime::currentDateTime());
    summary::ClassSummaryWindow window(services,
                                       runtime::PinnedFolder(QString::fromLocal8Bit(argv[1])),
                                       QStringLiteral("731.DAT"));
    window.open();
    auto* reader = window.findChild<summary::SummaryReader*>(QStringLiteral("summaryReader"));
    waitFor([reader] { return !reader->isReading() && reader->summary().runCount > 0; });
    window.findChild<QPushButton*>(QStringLiteral("print"))->click();
    if (!printLastJob(services, argv[2]))
        return 1;
    if (argc == 5) {
        auto* questions = window.findChild<QTableView*>(QStringLiteral("Questions"));
        const int slot = std::atoi(argv[3]);
        for (int row = 0; row < questions->model()->rowCount(); ++row) {
            const QModelIndex index = questions->model()->index(row, 0);
            if (index.data().toString() == QStringLiteral("Q%1").arg(slot))
                Q_EMIT questions->activated(index);
        }
        auto* view = window.findChild<summary::QuestionView*>();
        if (!view)
            return 1;
        waitFor([view] { return !view->isReading(); });
        view->findChild<QPushButton*>(QStringLiteral("printQuestion"))->click();
        if (!printLastJob(services, argv[4]))
            return 1;
    }
    return 0;
}
