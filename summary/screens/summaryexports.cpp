// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summaryexports.h"

#include "drill/core/resultsformat.h"
#include "runtime/core/error.h"
#include "runtime/forms/services.h"
#include "summary/core/csvtext.h"
#include "summary/core/exportfile.h"
#include "summary/screens/chartpicture.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/parentpageprint.h"
#include "summary/screens/questionview.h"
#include "summary/screens/summaryreport.h"

#include "runtime/core/offthread.h"

#include <QTableView>
#include <QTextDocument>

namespace summary {

namespace {

// A chart on a printed page is as wide as the page's text.
constexpr qreal PrintedChartWidth = 460;

} // namespace

// Takes all that follows the first colon of the module line, so the label and its padding fall
// away. A later colon would stay in the title.
QString summaryModuleTitle()
{
    // "Module               :Wordmere 731 Homonyms"
    return QString::fromLatin1(drill::results_format::ModuleLine).section(u':', 1);
}

QString classSummaryCaption()
{
    return QStringLiteral("Class Summary - ") + summaryModuleTitle();
}

SummaryExports::SummaryExports(runtime::Services& services, QObject* parent)
    : QObject(parent), m_services(services), m_worker(new runtime::OffThread(this))
{}

// Counts the write, runs it on the worker and handles its end on this object's thread. `write`
// must own or copy what it uses, as it runs after the caller has gone on, and it tells a failure
// by the text it returns.
void SummaryExports::write(std::function<QString()> write, std::function<void()> done)
{
    ++m_writing;
    // Shared by both steps: the worker fills it, and the second step reads it afterwards.
    auto failure = std::make_shared<QString>();
    m_worker->run([write = std::move(write), failure] { *failure = write(); },
                  [this, failure, done = std::move(done)] {
                      // Counted down first, so isWriting() already leaves this file out when
                      // `done` or a listener of writeEnded() asks.
                      --m_writing;
                      // A failure is told instead of calling `done`; writeEnded() follows either
                      // way.
                      if (!failure->isEmpty())
                          m_services.messageBox(*failure);
                      else if (done)
                          done();
                      Q_EMIT writeEnded();
                  });
}

void SummaryExports::exportTable(const QAbstractItemModel& shown, const QString& suggested)
{
    const QString path = m_services.saveFileName(QStringLiteral("Export CSV"), suggested,
                                                 QStringLiteral("CSV files (*.csv)"));
    // An empty path means that no file was chosen: nothing is counted as being written and no
    // writeEnded() follows.
    if (path.isEmpty())
        return;
    // The rows as shown are taken here, where the model lives; only the writing waits.
    write([path, bytes = csvText(shown)] { return saveBytes(path, bytes); });
}

void SummaryExports::exportAnswers(const SummarySnapshot& snapshot, RunOrder order,
                                   const QString& suggested)
{
    const QString path = m_services.saveFileName(QStringLiteral("Export answers CSV"), suggested,
                                                 QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    // The snapshot is captured by value, as the caller's reference may be gone when the worker
    // runs. The rows and their text are made on the worker too, not only the file.
    write([path, snapshot, order] {
        return saveBytes(path,
                         answersCsvText(answersRows(*snapshot.summary, *snapshot.store, order)));
    });
}

void SummaryExports::saveClassList(const QDir& folder, const ClassList& list,
                                   std::function<void()> saved)
{
    write(
        [folder, list] {
            try {
                // The namespace is needed, because this method hides the function of the same
                // name.
                summary::saveClassList(folder, list);
            } catch (const runtime::FileError& error) {
                // The error becomes the text that write() expects; the empty text below means the
                // list was saved.
                return error.message();
            }
            return QString();
        },
        std::move(saved));
}

void SummaryExports::print(const QList<runtime::PrintSection>& sections, const QString& what)
{
    // Printing runs within this call, so a failure is told right here, as in "The summary could
    // not be printed: " and the reason.
    try {
        m_services.printSections(sections);
    } catch (const runtime::Error& error) {
        m_services.messageBox(
            QStringLiteral("The %1 could not be printed: %2").arg(what, error.message()));
    }
}

// Lays the report out in a local document and prints it before returning, so the document is still
// there for the sections made from it. Both table pointers must be set by the caller: they start
// as null and are dereferenced here.
void SummaryExports::printSummary(const SummaryPrintout& printout)
{
    QTextDocument document;
    SummaryReport report(document, classSummaryCaption());
    report.addHeader(summaryModuleTitle(), QDir::toNativeSeparators(printout.folderPath),
                     m_services.clock().now());
    report.addLines({printout.summaryLine}, true);
    report.addLines({printout.needsHelpLine});
    if (!printout.stoppedLine.isEmpty())
        report.addLines({printout.stoppedLine});
    report.addLines(printout.standing);
    report.addWideTable(QStringLiteral("Learners"), *printout.learners);
    report.addWideTable(QStringLiteral("Questions"), *printout.questions);
    report.addHeading(QStringLiteral("Charts"));
    // The places in the list are fixed: scores, questions, mix-ups. value() gives a null image
    // where the list is shorter.
    report.addPicture(QStringLiteral("scores"), printout.charts.value(0), PrintedChartWidth);
    report.addPicture(QStringLiteral("questions"), printout.charts.value(1), PrintedChartWidth);
    report.addPicture(QStringLiteral("mix-ups"), printout.charts.value(2), PrintedChartWidth);
    print(report.sections(), QStringLiteral("summary"));
}

void SummaryExports::printLearner(const LearnerView& view, const SummaryFilter& filter)
{
    QTextDocument document;
    typesetParentPage(document, parentPageOf(view, filter));
    print(document, QStringLiteral("learner report"));
}

void SummaryExports::printQuestion(const QuestionView& view, const QString& folderPath)
{
    const QString module = summaryModuleTitle();
    QTextDocument document;
    SummaryReport report(document,
                         QStringLiteral("Question %1 - %2").arg(view.detail().slot).arg(module));
    report.addHeader(module, QDir::toNativeSeparators(folderPath), m_services.clock().now());
    report.addLines({view.heading()}, true);
    report.addLines(view.keyLines());
    report.addHeading(QStringLiteral("Answers given"));
    // The rows are read from the very models that the view's two tables display.
    report.addTable(*view.answersTable()->model());
    report.addHeading(view.learnersHeading());
    report.addTable(*view.learnersTable()->model());
    print(report.sections(), QStringLiteral("question"));
}

void SummaryExports::exportQuestion(const QuestionView& view, const QString& suggested)
{
    const QString path = m_services.saveFileName(QStringLiteral("Export breakdown CSV"), suggested,
                                                 QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    QStringList lines{view.heading()};
    lines.append(view.keyLines());
    // Three parts, one under the other; the first has only lines, hence its null model. The bytes
    // are made here because the models belong to this thread, and the worker gets finished data.
    const QByteArray bytes =
        csvText({{lines, nullptr},
                 {{QStringLiteral("Answers given")}, view.answersTable()->model()},
                 {{view.learnersHeading()}, view.learnersTable()->model()}});
    write([path, bytes] { return saveBytes(path, bytes); });
}

} // namespace summary
