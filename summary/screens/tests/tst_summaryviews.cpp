// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/recordingservices.h"
#include "summary/core/csvtext.h"
#include "summary/core/summaryreader.h"
#include "summary/screens/classsummarywindow.h"
#include "summary/screens/learnersmodel.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/questionview.h"
#include "summary/screens/summaryexports.h"
#include "summary/testing/reportpages.h"
#include "summary/testing/summaryfixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QChartView>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <atomic>
#include <memory>

using namespace summary;

namespace {

QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 9, day), QTime(hour, 0), Qt::UTC);
}

// Noah ran three times and keeps missing question 11 (THEIR); Emma once.
QByteArray classFile()
{
    return summaryEntry(QStringLiteral("Noah"), at(1),
                        {{11, QStringLiteral("there")}, {12, QStringLiteral("x")}}) +
           summaryEntry(QStringLiteral("Emma"), at(2), {{11, QStringLiteral("There")}}) +
           summaryEntry(QStringLiteral("Noah"), at(3), {{11, QStringLiteral("they're")}}) +
           summaryEntry(QStringLiteral("noah"), at(4), {{11, QStringLiteral("thier")}});
}

QStringList column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// The row of `table` whose column `column` shows `text`.
QModelIndex rowShowing(const QTableView* table, int column, const QString& text)
{
    const QAbstractItemModel& model = *table->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data().toString() == text)
            return model.index(row, column);
    }
    return {};
}

} // namespace

class SummaryViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void enterOnALearnerOpensTheirView();
    void enterOnARunOpensItsLearnerWithThatRun();
    void aRunWhoseEntryMovedSaysSo();
    void enterOnAQuestionOpensItsView();
    void learnerReportIsPrinted();
    void questionViewIsPrintedAndExported();
    void classListIsEditedAndShown();
    void runsWithoutANameStandApart();
    void unreadableEntriesAreListedWithReasons();
    void answersCsvHoldsTheRunsInView();
    void topLineSaysHowManyRunsThisComputerKeeps();
    void largeSummariesHaveTheirRowsMadeOnAWorker();

private:
    QTableView* table(const char* name) const
    {
        return m_window->findChild<QTableView*>(QString::fromLatin1(name));
    }
    QTabWidget* tabs() const { return m_window->findChild<QTabWidget*>(QStringLiteral("tabs")); }
    void press(QTableView* table, const QModelIndex& row);
    // Opens the window again on `bytes` as the results file.
    void reopen(const QByteArray& bytes);

    QTemporaryDir m_folder;
    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<ClassSummaryWindow> m_window;
};

void SummaryViewsTest::init()
{
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), classFile()));
    m_services = std::make_unique<runtime::RecordingServices>(QStringLiteral("Wordmere Level I"));
    m_window = std::make_unique<ClassSummaryWindow>(
        *m_services, runtime::PinnedFolder(m_folder.path()), QStringLiteral("731.DAT"));
    m_window->open();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    QTRY_VERIFY(!reader->isReading() && reader->summary().runCount == 4);
}

void SummaryViewsTest::reopen(const QByteArray& bytes)
{
    m_window.reset();
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), bytes));
    m_window = std::make_unique<ClassSummaryWindow>(
        *m_services, runtime::PinnedFolder(m_folder.path()), QStringLiteral("731.DAT"));
    m_window->open();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    QTRY_VERIFY(!reader->isReading() && reader->summary().runCount > 0);
}

void SummaryViewsTest::cleanup()
{
    m_window.reset();
    m_services.reset();
}

void SummaryViewsTest::press(QTableView* table, const QModelIndex& row)
{
    tabs()->setCurrentIndex(tabs()->indexOf(table) >= 0 ? tabs()->indexOf(table) : 0);
    table->setFocus();
    table->setCurrentIndex(row);
    QTest::keyClick(table, Qt::Key_Return);
}

void SummaryViewsTest::enterOnALearnerOpensTheirView()
{
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, QStringLiteral("noah")));
    auto* view = m_window->findChild<LearnerView*>();
    QVERIFY(view);
    QCOMPARE(tabs()->currentWidget(), view);
    QCOMPARE(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Learner: noah"));
    QCOMPARE(QApplication::focusWidget(), view->runsTable());
    QVERIFY(!m_window->findChild<QDialog*>());

    QAbstractItemModelTester runsTester(view->runsTable()->model());
    QAbstractItemModelTester answersTester(view->answersTable()->model());
    QCOMPARE(view->runsTable()->model()->rowCount(), 3);
    QCOMPARE(view->heading(), QStringLiteral("noah: 3 runs, 2026-09-01 09:00 to 2026-09-04 09:00"));
    // The latest run is chosen: its 54 answers, question 11 wrong with what was typed.
    const QAbstractItemModel& answers = *view->answersTable()->model();
    QCOMPARE(answers.rowCount(), 54);
    QCOMPARE(answers.index(10, 1).data().toString(), QStringLiteral("wrong"));
    QCOMPARE(answers.index(10, 2).data().toString(), QStringLiteral("thier"));
    QCOMPARE(answers.index(10, 3).data().toString(), QStringLiteral("THEIR"));
    QCOMPARE(answers.index(11, 1).data().toString(), QStringLiteral("right"));
    // Missed most: question 11 in all three runs, then 12 once, with the right answers.
    const QAbstractItemModel& missed = *view->missedTable()->model();
    QCOMPARE(column(missed, 0), (QStringList{QStringLiteral("Q11"), QStringLiteral("Q12")}));
    QCOMPARE(column(missed, 1), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    QCOMPARE(missed.index(0, 2).data().toString(), QStringLiteral("THEIR"));
    // The chart says its numbers.
    QVERIFY(
        view->chart()->accessibleDescription().contains(QStringLiteral("needs help below 70 %")));

    // Choosing another run shows its answers; Close view goes back to the tabs.
    QTest::keyClick(view->runsTable(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(answers.index(10, 2).data().toString(), QStringLiteral("there"));
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("closeLearnerView")),
                      Qt::LeftButton);
    QCOMPARE(tabs()->indexOf(view), -1);
    QCOMPARE(tabs()->count(), 5);
}

void SummaryViewsTest::enterOnARunOpensItsLearnerWithThatRun()
{
    QTableView* runs = table("Runs");
    tabs()->setCurrentWidget(runs); // out of view, the table is filled once shown
    press(runs, rowShowing(runs, 0, QStringLiteral("2026-09-03 09:00")));
    auto* view = m_window->findChild<LearnerView*>();
    QVERIFY(view && tabs()->currentWidget() == view);
    QCOMPARE(view->runsTable()->currentIndex().siblingAtColumn(0).data().toString(),
             QStringLiteral("2026-09-03 09:00"));
    QCOMPARE(view->answersTable()->model()->index(10, 2).data().toString(),
             QStringLiteral("they're"));
}

void SummaryViewsTest::aRunWhoseEntryMovedSaysSo()
{
    QTableView* learners = table("Learners");
    // The file is replaced by one of the same size whose runs are elsewhere, before the
    // reader has looked again.
    QByteArray moved = classFile();
    moved.prepend("\r\n");
    moved.chop(2);
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), moved));
    press(learners, rowShowing(learners, 0, QStringLiteral("Emma")));
    auto* view = m_window->findChild<LearnerView*>();
    QVERIFY(view);
    QCOMPARE(view->answersTable()->model()->rowCount(), 0);
    const QLabel* heading = view->findChild<QLabel*>(QStringLiteral("answersHeading"));
    QVERIFY2(heading->text().contains(QStringLiteral("has changed since it was read")),
             qPrintable(heading->text()));
}

void SummaryViewsTest::enterOnAQuestionOpensItsView()
{
    QTableView* questions = table("Questions");
    press(questions, rowShowing(questions, 0, QStringLiteral("Q11")));
    auto* view = m_window->findChild<QuestionView*>();
    QVERIFY(view);
    QCOMPARE(tabs()->currentWidget(), view);
    QCOMPARE(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Question 11"));
    QAbstractItemModelTester answersTester(view->answersTable()->model());
    QAbstractItemModelTester learnersTester(view->learnersTable()->model());
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("questionKey"))
                ->text()
                .startsWith(QStringLiteral("Right answer: THEIR")));
    const QAbstractItemModel& answers = *view->answersTable()->model();
    QCOMPARE(column(answers, 0), (QStringList{QStringLiteral("THEIR"), QStringLiteral("THERE"),
                                              QStringLiteral("THEY'RE"), QStringLiteral("THIER")}));
    QCOMPARE(column(answers, 2), (QStringList{QStringLiteral("0"), QStringLiteral("2"),
                                              QStringLiteral("1"), QStringLiteral("1")}));
    QCOMPARE(answers.index(1, 3).data().toString(), QStringLiteral("50.0 %"));
    // From each learner's latest run, read back on a worker: Emma's THERE, noah's THIER.
    QTRY_VERIFY(!view->isReading());
    const QAbstractItemModel& who = *view->learnersTable()->model();
    QCOMPARE(column(who, 0), (QStringList{QStringLiteral("THERE"), QStringLiteral("THIER")}));
    QCOMPARE(column(who, 1), (QStringList{QStringLiteral("Emma"), QStringLiteral("noah")}));

    // Slot 31's note. Asked for while Q11's answers are still being read back: only Q31's
    // are shown.
    press(questions, rowShowing(questions, 0, QStringLiteral("Q11")));
    press(questions, rowShowing(questions, 0, QStringLiteral("Q31")));
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("questionKey"))
                ->text()
                .contains(QStringLiteral("Q31/User Answered Wrong")));
    QTRY_VERIFY(!view->isReading());
    QCOMPARE(view->detail().slot, 31);
    QCOMPARE(who.rowCount(), view->detail().latest.size());
}

void SummaryViewsTest::learnerReportIsPrinted()
{
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, QStringLiteral("noah")));
    auto* view = m_window->findChild<LearnerView*>();
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("printLearnerReport")),
                      Qt::LeftButton);
    QCOMPARE(m_services->printedDocuments.size(), 1);
    const QString printed = m_services->printedDocuments[0];
    QVERIFY(printed.contains(QStringLiteral("Learner: noah")));
    QVERIFY(printed.contains(QStringLiteral("Days: all")));
    QVERIFY(
        printed.contains(QStringLiteral("Printed: ") + summaryDateText(m_services->clock().now())));
    QVERIFY(printed.contains(QStringLiteral("THEIR")));
    QTextDocument& copy = *m_services->printedDocumentCopies[0];
    QCOMPARE(tablesIn(copy).size(), 2);
    QCOMPARE(picturesIn(copy).size(), 1);
    QVERIFY(!picturesIn(copy).front().isNull());
}

// What the question's view shows goes to paper and to a spreadsheet: its heading and right
// answer, then its two tables one under the other.
void SummaryViewsTest::questionViewIsPrintedAndExported()
{
    QTableView* questions = table("Questions");
    press(questions, rowShowing(questions, 0, QStringLiteral("Q11")));
    auto* view = m_window->findChild<QuestionView*>();
    QTRY_VERIFY(!view->isReading());

    // Alt+K, a key no other control of the window has.
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(m_services->printedJobs.size(), 1);
    QCOMPARE(m_services->printedJobs[0].size(), 1);
    QTextDocument& printed = *m_services->printedJobs[0][0].document;
    QCOMPARE(printed.metaInformation(QTextDocument::DocumentTitle),
             QStringLiteral("Question 11 - Wordmere 731 Homonyms"));
    const QString text = printed.toPlainText();
    QVERIFY(text.contains(view->heading()));
    QVERIFY(text.contains(QStringLiteral("Right answer: THEIR")));
    QVERIFY(text.contains(QStringLiteral("Who gave them (latest run of each learner): 2")));
    QCOMPARE(tablesIn(printed).size(), 2);
    paginate(printed);
    QTextTable& answers = *tablesIn(printed)[0];
    QCOMPARE(answers.rows(), 5);
    QCOMPARE(answers.cellAt(2, 3).firstCursorPosition().block().text(),
             QStringLiteral("50.0\u00a0%"));
    QCOMPARE(linesOf(printed, answers, 0, 3), 1); // "Share of runs"

    const QString path = m_folder.filePath(QStringLiteral("question.csv"));
    m_services->saveFileAnswers = {path};
    QTest::keyClick(m_window.get(), Qt::Key_J, Qt::AltModifier);
    QTRY_COMPARE(m_services->saveFilePrompts.size(), 1);
    QCOMPARE(m_services->saveFilePrompts.last().suggestedPath,
             m_folder.filePath(QStringLiteral("class-summary-question-11.csv")));
    QTRY_VERIFY(!m_window->findChild<SummaryExports*>()->isWriting());
    const QByteArray csv = runtime::contentOf(path);
    const QByteArray head =
        (csvRecord({view->heading()}) + csvRecord({view->keyLines()[0]})).toUtf8();
    QVERIFY2(csv.startsWith(head), csv.constData());
    QVERIFY2(csv.contains("\r\n\r\nAnswers given\r\n"
                          "Answer,Right?,Runs,Share of runs\r\n"
                          "THEIR,right,0,0.0 %\r\n"
                          "THERE,wrong,2,50.0 %\r\n"
                          "THEY'RE,wrong,1,25.0 %\r\n"
                          "THIER,wrong,1,25.0 %\r\n"
                          "\r\nWho gave them (latest run of each learner): 2\r\n"
                          "Wrong answer,Learner\r\n"
                          "THERE,Emma\r\n"
                          "THIER,noah\r\n"),
             csv.constData());
    QVERIFY(csv.endsWith("THIER,noah\r\n"));
}

void SummaryViewsTest::classListIsEditedAndShown()
{
    const QString listPath = m_folder.filePath(QStringLiteral("class.txt"));
    QVERIFY(writeFile(listPath, "NOAH\r\nZoe\r\n"));
    reopen(classFile());
    QTableView* learners = table("Learners");
    const QModelIndex zoe = rowShowing(learners, 0, QStringLiteral("Zoe"));
    QVERIFY(zoe.isValid());
    QCOMPARE(zoe.siblingAtColumn(1).data().toString(), QStringLiteral("0"));
    QCOMPARE(zoe.siblingAtColumn(6).data().toString(), QStringLiteral("never"));
    QVERIFY(!zoe.data(NeedsHelpRole).toBool());
    auto* line = m_window->findChild<QLabel*>(QStringLiteral("classListLine"));
    QCOMPARE(line->text(), QStringLiteral("Never ran: Zoe\nNot on the class list: Emma"));
    const QModelIndex emma = rowShowing(learners, 0, QStringLiteral("Emma"));
    QCOMPARE(emma.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Emma, not on the class list"));

    // Class list…: the names in a tab; Emma added and saved whole, in the file's own spelling.
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("classList")),
                      Qt::LeftButton);
    auto* editor = m_window->findChild<QPlainTextEdit*>(QStringLiteral("classListEditor"));
    QCOMPARE(tabs()->currentWidget()->objectName(), QStringLiteral("classListView"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("NOAH\nZoe"));
    editor->setPlainText(QStringLiteral("NOAH\nZoe\n  emma "));
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("saveClassList")),
                      Qt::LeftButton);
    // Saved on a worker, then read back as any change of the list.
    QTRY_COMPARE(runtime::contentOf(listPath), QByteArray("NOAH\r\nZoe\r\nemma\r\n"));
    QTRY_COMPARE(
        rowShowing(learners, 0, QStringLiteral("Emma")).data(Qt::AccessibleTextRole).toString(),
        QStringLiteral("Emma"));
    QTRY_COMPARE(editor->toPlainText(), QStringLiteral("NOAH\nZoe\nemma"));
    QVERIFY(m_services->messages.isEmpty());
}

void SummaryViewsTest::runsWithoutANameStandApart()
{
    reopen(classFile() + summaryEntry(QString(), at(5), {{1, QStringLiteral("x")}}));
    QTableView* learners = table("Learners");
    QAbstractItemModelTester tester(learners->model());
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        learners->sortByColumn(0, order);
        QCOMPARE(learners->model()->index(learners->model()->rowCount() - 1, 0).data().toString(),
                 QStringLiteral("(no name)"));
    }
    QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("summaryLine"))
                ->text()
                .startsWith(QStringLiteral("5 runs by 2 learners and 1 run without a name")));
}

void SummaryViewsTest::unreadableEntriesAreListedWithReasons()
{
    QByteArray broken = summaryEntry(QStringLiteral("Ava"), at(5));
    broken.replace("Q20 /User", "Q21 /User");
    reopen(classFile() + broken);
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("unreadableEntries"));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* text = m_window->findChild<QPlainTextEdit*>(QStringLiteral("unreadableEntriesText"));
    QCOMPARE(text->toPlainText(),
             QStringLiteral("Line 302, Ava: line 337 is not a question line (question 20 belongs "
                            "there)"));
}

void SummaryViewsTest::answersCsvHoldsTheRunsInView()
{
    const QString path = m_folder.filePath(QStringLiteral("answers.csv"));
    QTableView* runs = table("Runs");
    runs->sortByColumn(0, Qt::DescendingOrder);
    m_services->saveFileAnswers = {path};
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("exportAnswersCsv")),
                      Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<SummaryExports*>()->isWriting());
    const QList<QByteArray> lines = runtime::contentOf(path).split('\n');
    QCOMPARE(lines.size(), 6); // the header, four runs, nothing after the last CR LF
    QVERIFY(lines[0].startsWith("Learner,Completed,Correct,Wrong,Q1,"));
    QVERIFY2(lines[1].startsWith("noah,2026-09-04 09:00,53,1,1,1,1,1,1,1,1,1,1,1,0,1,"),
             lines[1].constData());
    QVERIFY(lines[4].startsWith("noah,2026-09-01 09:00,52,2,"));
}

// The counter is asked on a worker at every look, so the line follows it without a change
// of the file.
void SummaryViewsTest::topLineSaysHowManyRunsThisComputerKeeps()
{
    auto kept = std::make_shared<std::atomic<int>>(2);
    m_window->setKeptRunsCounter([kept](const QString&) { return kept->load(); });
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    auto* line = m_window->findChild<QLabel*>(QStringLiteral("summaryLine"));
    reader->checkForChange();
    QTRY_VERIFY(line->text().endsWith(QStringLiteral(" (this computer still keeps 2 runs for "
                                                     "731.DAT)")));
    QVERIFY(line->text().startsWith(QStringLiteral("4 runs by 2 learners")));
    kept->store(0);
    reader->checkForChange();
    QTRY_VERIFY(line->text().endsWith(QStringLiteral("2026-09-04 09:00")));
}

// A district's summary shown whole has the tables' rows made on a worker (here every one's);
// a summary that comes meanwhile is shown after it, in order.
void SummaryViewsTest::largeSummariesHaveTheirRowsMadeOnAWorker()
{
    m_window->setRowsMadeHereAtMost(0);
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("class.txt")), "Noah\r\nAva\r\n"));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QTRY_VERIFY(!reader->isReading());
    QVERIFY(appendToFile(m_folder.filePath(QStringLiteral("731.dat")),
                         summaryEntry(QStringLiteral("Zoe"), at(6))));
    reader->checkForChange();
    QTRY_COMPARE(table("Runs")->model()->rowCount(), 5);
    QTableView* learners = table("Learners");
    learners->sortByColumn(0, Qt::AscendingOrder);
    QTRY_COMPARE(column(*learners->model(), 0),
                 (QStringList{QStringLiteral("Emma"), QStringLiteral("noah"), QStringLiteral("Zoe"),
                              QStringLiteral("Ava")}));
    QCOMPARE(rowShowing(learners, 0, QStringLiteral("Ava")).siblingAtColumn(2).data().toString(),
             QStringLiteral("\u2013"));
}

QTEST_MAIN(SummaryViewsTest)
#include "tst_summaryviews.moc"
