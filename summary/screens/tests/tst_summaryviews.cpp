// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/recordingservices.h"
#include "summary/core/csvtext.h"
#include "summary/core/parentpage.h"
#include "summary/core/summaryreader.h"
#include "summary/screens/classsummarywindow.h"
#include "summary/screens/learnersmodel.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/leaststretch.h"
#include "summary/screens/mixupschart.h"
#include "summary/screens/questionview.h"
#include "summary/screens/summaryexports.h"
#include "summary/testing/reportpages.h"
#include "summary/testing/summaryfixture.h"

#include <QAbstractItemModelTester>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <atomic>
#include <memory>

using namespace summary;

namespace {

// A time in September 2026, so day has to be from 1 to 30: at(4) is 2026-09-04 09:00, the text
// that the tests look for in the tables.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 9, day), QTime(hour, 0), Qt::UTC);
}

// Noah ran three times and keeps missing question 11 (THEIR); Emma once.
QByteArray classFile()
{
    // "Noah" and "noah" are one learner, shown in the spelling of the latest run, which is why the
    // tests look for "noah" and find three runs. The four entries score 52, 53, 53 and 53 of 54.
    // init() waits for exactly four runs, so adding or removing an entry means changing that
    // number too.
    return summaryEntry(QStringLiteral("Noah"), at(1),
                        {{11, QStringLiteral("there")}, {12, QStringLiteral("x")}}) +
           summaryEntry(QStringLiteral("Emma"), at(2), {{11, QStringLiteral("There")}}) +
           summaryEntry(QStringLiteral("Noah"), at(3), {{11, QStringLiteral("they're")}}) +
           summaryEntry(QStringLiteral("noah"), at(4), {{11, QStringLiteral("thier")}});
}

// The rows come in the order the model has them now, so on a sorted table this also checks the
// sorting.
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
    // The first match wins, and without one the index is invalid. Its data is then empty, so a
    // comparison with a text fails instead of crashing.
    const QAbstractItemModel& model = *table->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data().toString() == text)
            return model.index(row, column);
    }
    return {};
}

// Hana mixes up YOUR for YOU'RE (slot 36) in each run, in December; Ben ran once.
QByteArray hanasClass()
{
    const auto december = [](int day) {
        return QDateTime(QDate(2026, 12, day), QTime(10, 0), Qt::UTC);
    };
    // "Your" in the last run differs from "your" only in case and counts as the same mix-up, which
    // makes three times. The runs of the 1st and the 21st give the page its span of days, and the
    // latest run gives the sentences to practise: 11 and 36, not 31, which was missed in the first
    // run only.
    return summaryEntry(QStringLiteral("Hana"), december(1),
                        {{36, QStringLiteral("your")}, {31, QStringLiteral("new")}}) +
           summaryEntry(QStringLiteral("Ben"), december(2)) +
           summaryEntry(QStringLiteral("Hana"), december(8), {{36, QStringLiteral("your")}}) +
           summaryEntry(QStringLiteral("Hana"), december(21),
                        {{36, QStringLiteral("Your")}, {11, QStringLiteral("there")}});
}

// Lays the document out as printing does one without pages of its own: on A4, 2 cm of margin
// all round, in the screen's units that its fonts are laid out in.
void paginateAsPrinted(QTextDocument& document)
{
    // A point is 1/72 inch. At 96 dots per inch the 595 by 842 points of A4 become about 793 by
    // 1123 units, and the margin of 2 cm about 76. The margin is set on the root frame, so it
    // takes its room from every page.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    document.setPageSize(QPageSize(QPageSize::A4).sizePoints() * (dpi / 72));
    QTextFrameFormat margins = document.rootFrame()->frameFormat();
    margins.setMargin(2 / 2.54 * dpi);
    document.rootFrame()->setFrameFormat(margins);
}

// The widget the focus is in can be seen: shown, and not cut away by the view around it.
bool inSight(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    // A scroll area shows itself through its viewport, which covers it.
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget))
        widget = area->viewport();
    // At least half of the height has to be left after clipping by the parents: a button 30 high
    // needs 15 in view. Null and hidden widgets were turned away above, so the result of
    // focusWidget() can be passed as it is.
    const QRect seen = widget->visibleRegion().boundingRect();
    return seen.height() > 0 && seen.height() >= widget->height() / 2;
}

// Wrong answers in `count` slots, so that a run scores (54 - count) of 54.
QMap<int, QString> wrongSlots(int count)
{
    // wrongSlots(20) leaves 34 of 54 right, or 63 %, which is below the 70 % where help is needed;
    // wrongSlots(1) leaves 98 %.
    QMap<int, QString> wrong;
    for (int slot = 1; slot <= count; ++slot)
        wrong.insert(slot, QStringLiteral("x"));
    return wrong;
}

// Puts the class list at `path` back as it was once the test ends: the tests share a folder.
auto keepClassList(const QString& path)
{
    // The captures are filled when this is called, so call it before the test writes the list, and
    // keep the result in a variable: an unnamed one would restore the list at once. The guard also
    // runs when a failed check leaves the test early.
    return qScopeGuard([path, had = QFile::exists(path), before = runtime::contentOf(path)] {
        // The path is removed first because a test may have put a link there. Writing to it would
        // change the file the link leads to, while removing it takes away only the link.
        QFile::remove(path);
        if (had)
            writeFile(path, before);
    });
}

// The bars of the mix-ups chart, the largest first: "'for' for 'fore': 11".
QStringList chartBars(const MixupsChart* chart)
{
    const auto* series = qobject_cast<QHorizontalBarSeries*>(chart->chart()->series().value(0));
    const auto* pairs =
        qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    // A chart of another shape gives an empty list, so the comparison in the test fails with a
    // message instead of the code using a null pointer.
    if (!series || !pairs || series->barSets().size() != 1)
        return {};
    const QBarSet* times = series->barSets()[0];
    QStringList bars;
    // A horizontal bar chart draws its first category at the bottom. Reading from the last index
    // down therefore lists the bars from top to bottom, as they are seen.
    for (int bar = times->count() - 1; bar >= 0; --bar)
        bars.append(QStringLiteral("%1: %2").arg(pairs->at(bar)).arg(times->at(bar)));
    return bars;
}

} // namespace

// Each test starts with a fresh window that init() has opened on classFile(); tests that need
// other results call reopen(). The window does its reading on workers, so tests wait with the QTRY
// macros before looking. What the window prints, asks or tells ends up in m_services, which also
// holds the answers that a test prepares beforehand.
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
    void parentsPageIsPrinted();
    void parentsPageFitsOnePage_data();
    void parentsPageFitsOnePage();
    void learnerViewShowsBothListsAtItsSize_data();
    void learnerViewShowsBothListsAtItsSize();
    void namesKeepTheirRoomInANarrowTable_data();
    void namesKeepTheirRoomInANarrowTable();
    void chartGoesFromDayToDay();
    void tiesInMissedMostKeepOneOrder_data();
    void tiesInMissedMostKeepOneOrder();
    void questionViewIsPrintedAndExported();
    void classListIsEditedAndShown();
    void stoppedLineNamesWhoNeedsHelpAndStoppedRunning_data();
    void stoppedLineNamesWhoNeedsHelpAndStoppedRunning();
    void typedSpellingIsTiedToTheListName_data();
    void typedSpellingIsTiedToTheListName();
    void tieIsNotWrittenThroughALink();
    void mixupsChartHoldsTheTenLargestAndFollowsTheFile();
    void runsWithoutANameStandApart();
    void unreadableEntriesAreListedWithReasons();
    void answersCsvHoldsTheRunsInView();
    void topLineSaysHowManyRunsThisComputerKeeps();
    void largeSummariesHaveTheirRowsMadeOnAWorker();

private:
    // The lookup goes by object name and gives null when no table has it, so renaming a table in
    // the window breaks the tests that use the old name.
    QTableView* table(const char* name) const
    {
        return m_window->findChild<QTableView*>(QString::fromLatin1(name));
    }
    QTabWidget* tabs() const { return m_window->findChild<QTabWidget*>(QStringLiteral("tabs")); }
    // Opens a row as a user would with the keyboard: the table is brought to the front and given
    // the focus, the row is made current, and Return is pressed.
    void press(QTableView* table, const QModelIndex& row);
    // Opens the window again on `bytes` as the results file.
    void reopen(const QByteArray& bytes);

    // One folder serves all the tests, and neither cleanup() nor init() empties it. Results are
    // written anew for each test, but a class list or an exported file stays unless the test
    // itself takes it away.
    QTemporaryDir m_folder;
    // The window works with this object through a reference, so it is declared first and destroyed
    // last.
    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<ClassSummaryWindow> m_window;
};

void SummaryViewsTest::init()
{
    // The file is written as 731.dat and asked for as 731.DAT. Where the file system tells the two
    // apart, the window still has to find it.
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), classFile()));
    m_services = std::make_unique<runtime::RecordingServices>(QStringLiteral("Wordmere Level I"));
    m_window = std::make_unique<ClassSummaryWindow>(
        *m_services, runtime::PinnedFolder(m_folder.path()), QStringLiteral("731.DAT"));
    m_window->open();
    // Without an active window focusWidget() is null and shortcuts do not fire, so the tests that
    // use keys depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    // Two waits are needed: the reader first has to deliver all four runs, then the window has to
    // finish its own work on them. A test that started after the first could still meet
    // half-filled tables.
    QTRY_VERIFY(!reader->isReading() && reader->summary().runCount == 4);
    QTRY_VERIFY(!m_window->isWorking());
}

void SummaryViewsTest::reopen(const QByteArray& bytes)
{
    // The old window goes before the file is written, so that its reader does not pick up the new
    // bytes. Pointers to its widgets are dead from here on and have to be looked up again.
    // m_services stays, so a clock or an answer set before the call still counts.
    m_window.reset();
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), bytes));
    m_window = std::make_unique<ClassSummaryWindow>(
        *m_services, runtime::PinnedFolder(m_folder.path()), QStringLiteral("731.DAT"));
    m_window->open();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    // The number of runs depends on the bytes, so one is enough here. Bytes without a single
    // readable run would let this wait time out.
    QTRY_VERIFY(!reader->isReading() && reader->summary().runCount > 0);
    QTRY_VERIFY(!m_window->isWorking());
}

void SummaryViewsTest::cleanup()
{
    // The window goes first because it still refers to the services.
    m_window.reset();
    m_services.reset();
}

void SummaryViewsTest::press(QTableView* table, const QModelIndex& row)
{
    // indexOf() gives -1 for a table that is not itself a page of the tabs, and the first tab is
    // then chosen. Such a table therefore has to be on the first tab to receive the key.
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
    // The view opens as a tab beside the others and not in a dialog over the window.
    QVERIFY(!m_window->findChild<QDialog*>());

    // The testers stay attached until the test ends, so they also check the signals the models
    // send when another run is chosen further down.
    QAbstractItemModelTester runsTester(view->runsTable()->model());
    QAbstractItemModelTester answersTester(view->answersTable()->model());
    QCOMPARE(view->runsTable()->model()->rowCount(), 3);
    QCOMPARE(view->heading(), QStringLiteral("noah: 3 runs, 2026-09-01 09:00 to 2026-09-04 09:00"));
    // The latest run is chosen: its 54 answers, question 11 wrong with what was typed.
    const QAbstractItemModel& answers = *view->answersTable()->model();
    QCOMPARE(answers.rowCount(), 54);
    // Rows count from 0 and questions from 1: row 10 is question 11 and row 11 is question 12,
    // which was missed in the first run but is right in this one.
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
    // Its axis is of days, from before the first run to after the last: no point at its edge.
    const QList<QAbstractAxis*> across = view->chart()->chart()->axes(Qt::Horizontal);
    QCOMPARE(across.size(), 1);
    const auto* days = qobject_cast<QDateTimeAxis*>(across.front());
    QVERIFY(days);
    QCOMPARE(days->format(), QStringLiteral("d MMM"));
    // The bounds compared with here are local times. The axis has to begin before the first run
    // and end after the last, but less than two days after it, so that the points are not pushed
    // together at one side.
    QVERIFY(days->min() < QDateTime(QDate(2026, 9, 1), QTime(9, 0)));
    QVERIFY(days->max() > QDateTime(QDate(2026, 9, 4), QTime(9, 0)));
    QVERIFY(days->max() < QDateTime(QDate(2026, 9, 6), QTime(9, 0)));

    // Choosing another run shows its answers; Close view goes back to the tabs.
    QTest::keyClick(view->runsTable(), Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home goes to the first row, the oldest run, in which "there" was typed. The reference
    // taken above still serves, because the view refills the same model for each run.
    QCOMPARE(answers.index(10, 2).data().toString(), QStringLiteral("there"));
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("closeLearnerView")),
                      Qt::LeftButton);
    QCOMPARE(tabs()->indexOf(view), -1);
    // Only the learner's own tab is gone; the five tabs that belong to the window are left.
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
    // "they're" was typed in the run of 3 September alone. Had the view opened on the latest run,
    // as it does from the Learners table, it would say "thier".
    QCOMPARE(view->answersTable()->model()->index(10, 2).data().toString(),
             QStringLiteral("they're"));
}

void SummaryViewsTest::aRunWhoseEntryMovedSaysSo()
{
    QTableView* learners = table("Learners");
    // The file is replaced by one of the same size whose runs are elsewhere, before the
    // reader has looked again.
    QByteArray moved = classFile();
    // Two bytes are added in front and two taken off the end. The size stays the same while each
    // entry starts two bytes later, so a look at the size alone would not notice the change.
    moved.prepend("\r\n");
    moved.chop(2);
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), moved));
    // The window still shows what it read earlier, so the row is there to be opened, but the place
    // it remembers for Emma's run no longer holds the start of her entry.
    press(learners, rowShowing(learners, 0, QStringLiteral("Emma")));
    auto* view = m_window->findChild<LearnerView*>();
    QVERIFY(view);
    // No answers are shown rather than answers read from the wrong place, and the heading gives
    // the reason.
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
    // The right answer comes first even though nobody gave it, then the wrong ones by how often
    // they were given. "there" and "There" are counted together as THERE, twice, and the two with
    // one run each follow in alphabetical order.
    QCOMPARE(column(answers, 0), (QStringList{QStringLiteral("THEIR"), QStringLiteral("THERE"),
                                              QStringLiteral("THEY'RE"), QStringLiteral("THIER")}));
    QCOMPARE(column(answers, 2), (QStringList{QStringLiteral("0"), QStringLiteral("2"),
                                              QStringLiteral("1"), QStringLiteral("1")}));
    // THERE was given in 2 of the 4 runs. The share is of runs and not of learners.
    QCOMPARE(answers.index(1, 3).data().toString(), QStringLiteral("50.0 %"));
    // From each learner's latest run, read back on a worker: Emma's THERE, noah's THIER.
    QTRY_VERIFY(!view->isReading());
    const QAbstractItemModel& who = *view->learnersTable()->model();
    // Noah's earlier "there" and "they're" are missing here because only the latest run of each
    // learner counts, and in his he typed "thier".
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
    // The answers for Q11 may arrive after Q31 was opened, and the view has to drop them. The view
    // is the same widget as before, so the pointers taken above still hold.
    QCOMPARE(view->detail().slot, 31);
    QCOMPARE(who.rowCount(), view->detail().latest.size());
}

// One page in plain words: the name once, the days in words, the learner's own mix-ups, the
// sentences missed in the latest run as blanks to fill, the comment typed; no folder.
void SummaryViewsTest::parentsPageIsPrinted()
{
    reopen(hanasClass());
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, QStringLiteral("Hana")));
    auto* view = m_window->findChild<LearnerView*>();
    // The mix-ups are read on a worker after the view opens, so the label is not complete until
    // this is over.
    QTRY_VERIFY(!view->isReadingMixups());
    const QString mixups =
        QStringLiteral("writes 'your' for 'you're' (3 times), writes 'new' for 'knew' (once), "
                       "writes 'there' for 'their' (once)");
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("learnerMixups"))->text(),
             QStringLiteral("Words mixed up: ") + mixups);
    auto* comment = view->findChild<QPlainTextEdit*>(QStringLiteral("teacherComment"));
    QTest::keyClick(view, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), comment);
    QTest::keyClicks(comment, QStringLiteral("Reads with care. Practise you're."));
    // The names of the files are noted before printing, to be compared afterwards: neither the
    // page nor the comment may leave a file in the folder.
    const QStringList files = QDir(m_folder.path()).entryList(QDir::Files);

    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("printLearnerReport")),
                      Qt::LeftButton);
    QCOMPARE(m_services->printedDocuments.size(), 1);
    const QString printed = m_services->printedDocuments[0];
    // The one place is "Hana did 3 runs. ", checked below, so neither the title nor the heading
    // may repeat the name.
    QCOMPARE(printed.count(QStringLiteral("Hana")), 1);
    for (const QString& absent :
         {QStringLiteral("Folder"), QDir::toNativeSeparators(m_folder.path()),
          QStringLiteral("Days:"), QStringLiteral("Ben")})
        QVERIFY2(!printed.contains(absent), qPrintable(absent));
    for (const QString& present :
         {QStringLiteral("1 to 21 December 2026"), QStringLiteral("Hana did 3 runs. "),
          QStringLiteral("Words mixed up: ") + mixups + u'.',
          QStringLiteral("To practise: sentences missed on 21 December 2026, the latest run"),
          practiceSentence(11), practiceSentence(36), QStringLiteral("Answers: 1 THEIR; 2 YOU'RE."),
          QStringLiteral("Reads with care. Practise you're.")})
        QVERIFY2(printed.contains(present), qPrintable(present));
    QVERIFY(practiceSentence(36).contains(QLatin1String(PracticeBlank)));
    // The recorded text has no pictures, so the copy of the document is used to check that the
    // chart is there and not empty.
    QTextDocument& copy = *m_services->printedDocumentCopies[0];
    QCOMPARE(picturesIn(copy).size(), 1);
    QVERIFY(!picturesIn(copy).front().isNull());
    // The comment is the view's alone: in no file, and not on another learner's page.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), files);
    press(learners, rowShowing(learners, 0, QStringLiteral("Ben")));
    // The view is used again for the next learner, so the same box is looked at three times:
    // filled for Hana, empty for Ben and filled again when Hana's view comes back. The comments
    // are thus kept for each learner while the window is open.
    QVERIFY(comment->toPlainText().isEmpty());
    press(learners, rowShowing(learners, 0, QStringLiteral("Hana")));
    QCOMPARE(comment->toPlainText(), QStringLiteral("Reads with care. Practise you're."));
}

void SummaryViewsTest::parentsPageFitsOnePage_data()
{
    QTest::addColumn<QByteArray>("results");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("more");
    QTest::newRow("a learner like most")
        << hanasClass() << QStringLiteral("Hana") << QStringLiteral("Good progress.") << QString();
    QMap<int, QString> everyOne;
    for (int slot = 1; slot <= 54; ++slot)
        everyOne.insert(slot, QStringLiteral("wrong"));
    QByteArray allWrong;
    // Days with an odd number are all right and those with an even number all wrong. Day 20 is the
    // latest, so the page has 54 missed sentences to deal with: it prints 10 of them and says that
    // 44 more were missed. The comment, some 640 characters and a second line, takes up further
    // room.
    for (int day = 1; day <= 20; ++day)
        allWrong +=
            summaryEntry(QStringLiteral("Max"), at(day), day % 2 ? QMap<int, QString>() : everyOne);
    QTest::newRow("every sentence missed, a long comment")
        << allWrong << QStringLiteral("Max")
        << QStringLiteral("A long comment. ").repeated(40) + QStringLiteral("\nA second line.")
        << QStringLiteral("44 more sentences were missed in that run.");
}

void SummaryViewsTest::parentsPageFitsOnePage()
{
    QFETCH(QByteArray, results);
    QFETCH(QString, learner);
    QFETCH(QString, comment);
    QFETCH(QString, more);
    reopen(results);
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, learner));
    auto* view = m_window->findChild<LearnerView*>();
    view->findChild<QPlainTextEdit*>(QStringLiteral("teacherComment"))->setPlainText(comment);
    // Print waits for the mix-ups to be read.
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("printLearnerReport")),
                      Qt::LeftButton);
    // The click may come before the mix-ups are known, and the page is then printed later, so the
    // job has to be waited for.
    QTRY_COMPARE(m_services->printedDocuments.size(), 1);
    QVERIFY(m_services->printedDocuments[0].contains(more));
    QTextDocument& page = *m_services->printedDocumentCopies[0];
    // The copy has no pages of its own, so it gets the printer's page size first; until then it
    // would count as one page whatever its length.
    paginateAsPrinted(page);
    QCOMPARE(page.pageCount(), 1);
}

// At the window's first size, on a 1280×1024 screen and at twice the scale there, both lists
// have rows in sight, and each access key and each Tab leaves the focus where it can be seen.
void SummaryViewsTest::learnerViewShowsBothListsAtItsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows"); // in sight in each list, at least
    // In the smaller window one row in each list is enough; at the full size five have to fit.
    QTest::newRow("1280x1024") << QSize(900, 640) << 5;
    QTest::newRow("1280x1024 at scale 2") << QSize(576, 460) << 1;
}

// A narrow table (a large scale) squeezes the other columns' room, never a name's: the name
// keeps some 16 characters and the table scrolls sideways; given room again, it stretches.
void SummaryViewsTest::namesKeepTheirRoomInANarrowTable_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("stretches");
    QTest::newRow("narrow") << 300 << false;
    QTest::newRow("wide") << 900 << true;
    QTest::newRow("narrow again") << 300 << false;
}

void SummaryViewsTest::namesKeepTheirRoomInANarrowTable()
{
    QFETCH(int, width);
    QFETCH(bool, stretches);
    // Columns 1 to 3 are fixed at 80 each, 240 together, and column 0 gets the rest. With an
    // average character 7 wide the name needs 112, so the table has to be 352 wide before the name
    // can stretch.
    QStandardItemModel model(3, 4);
    QTableView names;
    names.setModel(&model);
    QHeaderView* header = names.horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        header->resizeSection(column, 80);
    new LeastStretch(&names, 0, 16);
    const int least = names.fontMetrics().averageCharWidth() * 16;
    // The table is always shown at 900 first and made narrow afterwards, so it is the change of
    // size that has to be answered and not just the size at the start.
    names.resize(900, 200);
    names.show();
    QVERIFY(QTest::qWaitForWindowExposed(&names));
    if (width != 900)
        names.resize(width, 200);
    // This makes sure that the width really falls on the side the test row claims, with the fonts
    // in use, before the column is checked.
    QTRY_COMPARE(names.viewport()->width() >= 240 + least, stretches);
    QTRY_VERIFY2(header->sectionSize(0) >= least,
                 qPrintable(QString::number(header->sectionSize(0))));
    // When there is too little room the column leaves the stretch mode, since a stretched column
    // would shrink with the table. The columns are then wider than the table and the scroll bar
    // gets a range; with enough room they fill it exactly.
    QCOMPARE(header->sectionResizeMode(0) == QHeaderView::Stretch, stretches);
    QCOMPARE(names.horizontalScrollBar()->maximum() > 0, !stretches);
    if (stretches)
        QCOMPARE(header->length(), names.viewport()->width());
}

void SummaryViewsTest::learnerViewShowsBothListsAtItsSize()
{
    QFETCH(QSize, size);
    QFETCH(int, rows);
    m_window->resize(size);
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, QStringLiteral("noah")));
    auto* view = m_window->findChild<LearnerView*>();
    QTRY_VERIFY(!view->isReadingMixups());
    // The window has to accept the size. If its contents asked for more, the checks below would
    // pass in a larger window than the one meant.
    QCOMPARE(m_window->size(), size);
    // Checked once the layout has settled: the mix-ups line, read on a worker, may take a
    // second line.
    QTest::qWait(50);
    for (QTableView* list : {view->runsTable(), view->missedTable(), view->answersTable()}) {
        QVERIFY2(inSight(list), qPrintable(list->objectName()));
        // The room is measured in rows of the default height, so an empty or short list is held to
        // it as well.
        QVERIFY2(list->viewport()->height() >= rows * list->verticalHeader()->defaultSectionSize(),
                 qPrintable(list->objectName()));
    }
    // Each key is sent to the widget that has the focus now, as a user would press them one after
    // the other, so each jump starts from where the last one ended.
    for (const Qt::Key key : {Qt::Key_G, Qt::Key_D, Qt::Key_U, Qt::Key_K}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QVERIFY2(inSight(QApplication::focusWidget()), qPrintable(QKeySequence(key).toString()));
    }
    view->runsTable()->setFocus();
    // Twelve steps are an upper limit. The walk ends earlier once Tab leaves the view, because
    // what lies outside is not checked here.
    for (int tab = 0; tab < 12; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!view->isAncestorOf(focus))
            break;
        QVERIFY2(inSight(focus), qPrintable(focus->objectName()));
    }
}

// Runs the file holds out of their order (a clock set wrong) are drawn in the order of days.
void SummaryViewsTest::chartGoesFromDayToDay()
{
    reopen(summaryEntry(QStringLiteral("Ivy"), at(3), {{1, QStringLiteral("x")}}) +
           summaryEntry(QStringLiteral("Ivy"), at(1)) +
           summaryEntry(QStringLiteral("Ivy"), at(2),
                        {{1, QStringLiteral("x")}, {2, QStringLiteral("x")}}));
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, QStringLiteral("Ivy")));
    const auto* scores = qobject_cast<QLineSeries*>(
        m_window->findChild<LearnerView*>()->chart()->chart()->series().front());
    QVERIFY(scores);
    QList<qreal> percents;
    for (const QPointF& point : scores->points())
        percents.append(point.y());
    // In the file the runs come as days 3, 1 and 2. By day they have 0, 2 and 1 wrong answers, so
    // 54, 52 and 53 of 54 are right, which in whole per cents is 100, 96 and 98.
    QCOMPARE(percents, (QList<qreal>{100, 96, 98}));
}

// Q3 missed three times, Q5, Q12 and Q40 twice each: the three stay in question order after
// any sort that went before.
void SummaryViewsTest::tiesInMissedMostKeepOneOrder_data()
{
    QTest::addColumn<int>("sortedBefore");
    QTest::addColumn<int>("orderBefore");
    // Each of the four columns is sorted both ways beforehand, which makes eight rows. The order
    // travels as an int and is turned back in the test.
    for (int column = 0; column < 4; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            QTest::addRow("after column %d %s", column,
                          order == Qt::AscendingOrder ? "ascending" : "descending")
                << column << int(order);
    }
}

void SummaryViewsTest::tiesInMissedMostKeepOneOrder()
{
    QFETCH(int, sortedBefore);
    QFETCH(int, orderBefore);
    // The name "slots" can be used here only while Qt's keyword macros are off; with them on it
    // would be replaced by nothing and this would not compile.
    const auto wrong = [](std::initializer_list<int> slots) {
        QMap<int, QString> typed;
        for (const int slot : slots)
            typed.insert(slot, QStringLiteral("x"));
        return typed;
    };
    // The slots are given out of order on purpose. Q3 is in all three runs; Q5, Q12 and Q40 are in
    // two each.
    reopen(summaryEntry(QStringLiteral("Ivy"), at(1), wrong({40, 12, 3})) +
           summaryEntry(QStringLiteral("Ivy"), at(2), wrong({3, 5})) +
           summaryEntry(QStringLiteral("Ivy"), at(3), wrong({5, 3, 40, 12})));
    QTableView* learners = table("Learners");
    press(learners, rowShowing(learners, 0, QStringLiteral("Ivy")));
    QTableView* missed = m_window->findChild<LearnerView*>()->missedTable();
    const QStringList inOrder = texts({"Q3", "Q5", "Q12", "Q40"});
    QCOMPARE(column(*missed->model(), 0), inOrder);
    missed->sortByColumn(sortedBefore, Qt::SortOrder(orderBefore));
    // A stable sort alone would leave the ties as the sort before had put them, so the question
    // number has to decide between equal counts. It is compared as a number: as text, "Q12" would
    // come before "Q5".
    missed->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(column(*missed->model(), 0), inOrder);
    missed->sortByColumn(1, Qt::AscendingOrder);
    // Ascending is not the reverse of descending: Q3 moves to the end, but the three ties keep
    // their question order.
    QCOMPARE(column(*missed->model(), 0), texts({"Q5", "Q12", "Q40", "Q3"}));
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
    // The job has a single part, so both tables are on the same pages.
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
    // The header and one row for each of the four answers. Row 2 is THERE, after the header and
    // THEIR.
    QCOMPARE(answers.rows(), 5);
    // The cell holds a no-break space so that the number and its sign stay together.
    // block().text() keeps that character, while toPlainText() would turn it into a plain space.
    QCOMPARE(answers.cellAt(2, 3).firstCursorPosition().block().text(),
             QStringLiteral("50.0\u00a0%"));
    QCOMPARE(linesOf(printed, answers, 0, 3), 1); // "Share of runs"

    const QString path = m_folder.filePath(QStringLiteral("question.csv"));
    // The answer has to be in place before the key is pressed, because the prompt takes it from
    // here as soon as it is asked.
    m_services->saveFileAnswers = {path};
    QTest::keyClick(m_window.get(), Qt::Key_J, Qt::AltModifier);
    QTRY_COMPARE(m_services->saveFilePrompts.size(), 1);
    QCOMPARE(m_services->saveFilePrompts.last().suggestedPath,
             m_folder.filePath(QStringLiteral("class-summary-question-11.csv")));
    // The file is written on a worker, and reading it before that has ended could give a part of
    // it.
    QTRY_VERIFY(!m_window->findChild<SummaryExports*>()->isWriting());
    const QByteArray csv = runtime::contentOf(path);
    const QByteArray head =
        (csvRecord({view->heading()}) + csvRecord({view->keyLines()[0]})).toUtf8();
    QVERIFY2(csv.startsWith(head), csv.constData());
    // The text starts at the end of the line before, so the first two line ends together make the
    // blank line that separates the heading from the table. Unlike on paper, the per cents have a
    // plain space here.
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
    // The file ends right after the last learner, with one line end and no blank line.
    QVERIFY(csv.endsWith("THIER,noah\r\n"));
}

void SummaryViewsTest::classListIsEditedAndShown()
{
    const QString listPath = m_folder.filePath(QStringLiteral("class.txt"));
    // "NOAH" has to match the learner whose runs say "Noah" and "noah", or he would be named as
    // never having run. Zoe has no run at all, and Emma is not on the list.
    QVERIFY(writeFile(listPath, "NOAH\r\nZoe\r\n"));
    reopen(classFile());
    QTableView* learners = table("Learners");
    // A name on the list without a run gets a row of its own, with 0 runs. It is not marked as
    // needing help, since there is no score to judge.
    const QModelIndex zoe = rowShowing(learners, 0, QStringLiteral("Zoe"));
    QVERIFY(zoe.isValid());
    QCOMPARE(zoe.siblingAtColumn(1).data().toString(), QStringLiteral("0"));
    QCOMPARE(zoe.siblingAtColumn(6).data().toString(), QStringLiteral("never"));
    QVERIFY(!zoe.data(NeedsHelpRole).toBool());
    auto* line = m_window->findChild<QLabel*>(QStringLiteral("classListLine"));
    QCOMPARE(line->text(), QStringLiteral("Never ran: Zoe\nNot on the class list: Emma"));
    // The printed report says the same, a line each.
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    QCOMPARE(m_services->printedDocuments.size(), 1);
    QVERIFY(m_services->printedDocuments[0].contains(
        QStringLiteral("Never ran: Zoe\nNot on the class list: Emma\n")));
    const QModelIndex emma = rowShowing(learners, 0, QStringLiteral("Emma"));
    QCOMPARE(emma.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Emma, not on the class list"));

    // Class list…: the names in a tab; Emma added and saved whole, in the file's own spelling.
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("classList")),
                      Qt::LeftButton);
    auto* editor = m_window->findChild<QPlainTextEdit*>(QStringLiteral("classListEditor"));
    QCOMPARE(tabs()->currentWidget()->objectName(), QStringLiteral("classListView"));
    // The editor shows plain line ends and no empty last line; the CR LF of the file comes back on
    // saving.
    QCOMPARE(editor->toPlainText(), QStringLiteral("NOAH\nZoe"));
    // The spaces around the name are dropped on saving. The lower case is kept in the file, while
    // the table goes on showing "Emma" as in her run.
    editor->setPlainText(QStringLiteral("NOAH\nZoe\n  emma "));
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("saveClassList")),
                      Qt::LeftButton);
    // Saved on a worker, then read back as any change of the list.
    QTRY_COMPARE(runtime::contentOf(listPath), QByteArray("NOAH\r\nZoe\r\nemma\r\n"));
    // The row is looked up again at each try, because an index taken before the list was read back
    // need not fit the model afterwards.
    QTRY_COMPARE(
        rowShowing(learners, 0, QStringLiteral("Emma")).data(Qt::AccessibleTextRole).toString(),
        QStringLiteral("Emma"));
    // The editor is refilled from the saved file, so the spaces typed around the name are gone
    // here too.
    QTRY_COMPARE(editor->toPlainText(), QStringLiteral("NOAH\nZoe\nemma"));
    QVERIFY(m_services->messages.isEmpty());
}

void SummaryViewsTest::stoppedLineNamesWhoNeedsHelpAndStoppedRunning_data()
{
    QTest::addColumn<int>("daysAgo"); // of Ben's latest run
    QTest::addColumn<int>("wrong");   // in it
    QTest::addColumn<int>("setting"); // days without a run, when not the 7 it starts at
    QTest::addColumn<QString>("line");
    // The place for the days is filled in each row below, so the same two texts serve for 5, 7 and
    // 10 days.
    const QString stopped = QStringLiteral("Stopped (no run in the last %1 days, needs help): Ben");
    const QString none =
        QStringLiteral("No learner who needs help has gone %1 days without a run.");
    QTest::newRow("needs help, ran 8 days ago") << 8 << 20 << 7 << stopped.arg(7);
    // The limit itself counts: with 7 days chosen, a run exactly 7 days ago is enough to be named,
    // one 6 days ago is not. Twenty wrong answers give 63 % and need help; a single one gives 98
    // %, and then the days do not matter.
    QTest::newRow("needs help, ran 7 days ago") << 7 << 20 << 7 << stopped.arg(7);
    QTest::newRow("needs help, ran 6 days ago") << 6 << 20 << 7 << none.arg(7);
    QTest::newRow("doing well, ran 8 days ago") << 8 << 1 << 7 << none.arg(7);
    QTest::newRow("8 days ago, 10 days chosen") << 8 << 20 << 10 << none.arg(10);
    QTest::newRow("6 days ago, 5 days chosen") << 6 << 20 << 5 << stopped.arg(5);
}

// No From date is needed: the days count back from the clock's today. Ana ran today.
void SummaryViewsTest::stoppedLineNamesWhoNeedsHelpAndStoppedRunning()
{
    QFETCH(int, daysAgo);
    QFETCH(int, wrong);
    QFETCH(int, setting);
    QFETCH(QString, line);
    // The clock is set before reopen(), as the window counts its days back from it. With 8 days
    // ago, Ben's run falls on 12 September at 15:00.
    m_services->fixedClock().set(QDateTime(QDate(2026, 9, 20), QTime(16, 0)));
    reopen(summaryEntry(QStringLiteral("Ben"), at(20 - daysAgo, 15), wrongSlots(wrong)) +
           summaryEntry(QStringLiteral("Ana"), at(20, 8), wrongSlots(30)));
    auto* stoppedLine = m_window->findChild<QLabel*>(QStringLiteral("stoppedLine"));
    auto* days = m_window->findChild<QSpinBox*>(QStringLiteral("stoppedDays"));
    // The line is first waited for with the 7 days it starts with. Otherwise a new setting could
    // be compared with a line that had not been filled yet. Both texts contain " 7 days".
    QTRY_VERIFY(stoppedLine->text().contains(QStringLiteral(" 7 days")));
    QCOMPARE(days->value(), 7);
    days->setValue(setting);
    QTRY_COMPARE(stoppedLine->text(), line);
    // A screen reader has to get the same words, so the accessible name follows the text when the
    // days change.
    QCOMPARE(stoppedLine->accessibleName(), line);
    QVERIFY(stoppedLine->isVisible());
}

void SummaryViewsTest::typedSpellingIsTiedToTheListName_data()
{
    QTest::addColumn<bool>("byRow"); // the row's context action, else Tie names…
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("names"); // in the Learners table
    QTest::addColumn<QStringList>("told");
    const QString question =
        QStringLiteral("Tie 'Connor Byrne' to 'Conor Byrne' on the class list?");
    const QString prompt = QStringLiteral("Tie 'Connor Byrne' to which name on the class list?");
    // On a line of the list the name itself comes first and the tied spelling after the equals
    // sign. The other lines are written back as they were.
    const QByteArray tied("Conor Byrne = Connor Byrne\r\nNoah\r\nEmma\r\n");
    const QByteArray untied("Conor Byrne\r\nNoah\r\nEmma\r\n");
    const QStringList merged{QStringLiteral("Conor Byrne"), QStringLiteral("Emma"),
                             QStringLiteral("noah")};
    // Learners with runs come first in alphabetical order and names that never ran after them, so
    // "Conor Byrne" is last while it is not tied. Once tied, it takes the run over and moves to
    // the front.
    const QStringList apart{QStringLiteral("Connor Byrne"), QStringLiteral("Emma"),
                            QStringLiteral("noah"), QStringLiteral("Conor Byrne")};
    QTest::newRow("Tie names…, Yes: one learner, the list's spelling")
        << false << "yes" << question << tied << merged << QStringList{};
    QTest::newRow("Tie names…, No: the list as it was")
        << false << "no" << question << untied << apart << QStringList{};
    // The answer is compared without the space in front and without regard to case, but what is
    // saved is the spelling already on the list.
    QTest::newRow("the row's action, the list's name in another case")
        << true << " conor BYRNE" << prompt << tied << merged << QStringList{};
    QTest::newRow("the row's action, a name not on the list")
        << true << "Connor Brown" << prompt << untied << apart
        << QStringList{QStringLiteral("'Connor Brown' is not on the class list.")};
}

// "Connor Byrne" typed in a run, "Conor Byrne" on the list: Tie names… asks of each name near
// one on the list, the row's context action asks which list name it is; a tie is saved in
// CLASS.TXT and read back as any change of the list.
void SummaryViewsTest::typedSpellingIsTiedToTheListName()
{
    QFETCH(bool, byRow);
    QFETCH(QString, answer);
    QFETCH(QString, asked);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, names);
    QFETCH(QStringList, told);
    const QString listPath = m_folder.filePath(QStringLiteral("class.txt"));
    // The guard is made before the list is written, so that it remembers what the folder held when
    // the test began.
    const auto restore = keepClassList(listPath);
    QVERIFY(writeFile(listPath, "Conor Byrne\r\nNoah\r\nEmma\r\n"));
    reopen(classFile() + summaryEntry(QStringLiteral("Connor Byrne"), at(5), wrongSlots(3)));
    auto* line = m_window->findChild<QLabel*>(QStringLiteral("classListLine"));
    QCOMPARE(line->text(), QStringLiteral("Never ran: Conor Byrne\nNot on the class list: Connor "
                                          "Byrne (on the list: Conor Byrne?)"));
    auto* tie = m_window->findChild<QPushButton*>(QStringLiteral("tieNames"));
    QVERIFY(tie->isVisible());
    QTableView* learners = table("Learners");
    auto* tieRow = m_window->findChild<QAction*>(QStringLiteral("tieLearner"));
    QVERIFY(learners->actions().contains(tieRow));
    learners->setCurrentIndex(rowShowing(learners, 0, QStringLiteral("Emma")));
    // Emma is on the list already, so there is nothing to tie and the action is off for her row.
    QVERIFY(!tieRow->isEnabled()); // on the list
    if (byRow) {
        learners->setCurrentIndex(rowShowing(learners, 0, QStringLiteral("Connor Byrne")));
        QVERIFY(tieRow->isEnabled());
        // The answers are laid ready first: the window asks during the trigger or the click, and
        // the question is recorded by the time that returns.
        m_services->inputAnswers = {answer};
        tieRow->trigger();
        QCOMPARE(m_services->prompts.size(), 1);
        QCOMPARE(m_services->prompts[0].prompt, asked);
    } else {
        m_services->questionAnswers = {answer == QStringLiteral("yes")};
        QTest::mouseClick(tie, Qt::LeftButton);
        QCOMPARE(m_services->questions, QStringList{asked});
    }
    QTRY_COMPARE(runtime::contentOf(listPath), list);
    QTRY_COMPARE(column(*learners->model(), 0), names);
    // Three names mean that the tie was made. The run now counts for the list's name, and as
    // nobody is left over, both the line and the button are hidden.
    if (names.size() == 3) {
        const QModelIndex conor = rowShowing(learners, 0, QStringLiteral("Conor Byrne"));
        QCOMPARE(conor.siblingAtColumn(1).data().toString(), QStringLiteral("1")); // runs
        QTRY_COMPARE(line->text(), QString());
        QVERIFY(!tie->isVisible());
        QVERIFY(!line->isVisible());
    }
    QCOMPARE(m_services->messageTexts(), told);
}

// A class list that is a link to a file elsewhere is never written through: the tie is
// refused in a message, and the file the link leads to stays as it was.
void SummaryViewsTest::tieIsNotWrittenThroughALink()
{
    const QString listPath = m_folder.filePath(QStringLiteral("class.txt"));
    const auto restore = keepClassList(listPath);
    // The file that the link leads to is in another folder, so a write through the link would be
    // seen there and nowhere in the tests' own folder.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("list.txt"));
    QVERIFY(writeFile(target, "Conor Byrne\r\n"));
    // A link cannot be made where a file already exists, so a list left in the folder has to go
    // first.
    QFile::remove(listPath);
    QVERIFY(QFile::link(target, listPath));
    reopen(classFile() + summaryEntry(QStringLiteral("Connor Byrne"), at(5), wrongSlots(3)));
    auto* tie = m_window->findChild<QPushButton*>(QStringLiteral("tieNames"));
    QVERIFY(tie->isVisible());
    m_services->questionAnswers = {true};
    QTest::mouseClick(tie, Qt::LeftButton);
    QTRY_COMPARE(m_services->messages.size(), 1);
    QVERIFY2(m_services->messages[0].text.contains(QStringLiteral("link")),
             qPrintable(m_services->messages[0].text));
    QCOMPARE(runtime::contentOf(target), QByteArray("Conor Byrne\r\n"));
    // The link has to be there still: replacing it with an ordinary file would also leave the
    // target untouched, but would change the user's folder.
    QVERIFY(QFileInfo(listPath).isSymLink());
}

// Eleven mix-ups, written 11 times down to once: the chart shows the ten largest, the largest
// at the top; twelve runs appended with the smallest put it at the top and the tenth out.
void SummaryViewsTest::mixupsChartHoldsTheTenLargestAndFollowsTheFile()
{
    const QList<QPair<int, QString>> written{
        {3, QStringLiteral("for")},    {4, QStringLiteral("four")},   {6, QStringLiteral("for")},
        {8, QStringLiteral("buy")},    {11, QStringLiteral("there")}, {12, QStringLiteral("their")},
        {13, QStringLiteral("there")}, {14, QStringLiteral("its")},   {15, QStringLiteral("blue")},
        {16, QStringLiteral("blew")},  {19, QStringLiteral("by")}};
    QByteArray bytes;
    for (int run = 0; run < 11; ++run) {
        QMap<int, QString> wrong;
        // Run 0 has all eleven mix-ups and each later run one fewer, so the pair at index p is
        // written 11 - p times: 'for' for 'fore' 11 times, 'blew' for 'blue' twice and 'by' for
        // 'buy' once, which leaves it out of the chart.
        for (int pair = 0; pair <= 10 - run; ++pair)
            wrong.insert(written[pair].first, written[pair].second);
        bytes += summaryEntry(QStringLiteral("Learner %1").arg(run), at(1 + run), wrong);
    }
    reopen(bytes);
    // The table shares its page with the chart, so the page around it is what the tabs have to
    // show.
    tabs()->setCurrentWidget(table("Mix-ups")->parentWidget());
    auto* chart = m_window->findChild<MixupsChart*>(QStringLiteral("mixupsChart"));
    QVERIFY(chart->isVisible());
    const QStringList largest = texts(
        {"'for' for 'fore': 11", "'four' for 'for': 10", "'for' for 'four': 9", "'buy' for 'by': 8",
         "'there' for 'their': 7", "'their' for 'there': 6", "'there' for 'they're': 5",
         "'its' for 'it's': 4", "'blue' for 'blew': 3", "'blew' for 'blue': 2"});
    QCOMPARE(chartBars(chart), largest);
    QVERIFY(chart->accessibleDescription().contains(QStringLiteral("'for' for 'fore': 11; ")));

    // The table's rows follow the append as the chart's bars do.
    QAbstractItemModelTester tester(table("Mix-ups")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QByteArray appended;
    for (int run = 0; run < 12; ++run)
        appended += summaryEntry(QStringLiteral("Learner %1").arg(run), at(20),
                                 {{19, QStringLiteral("by")}});
    QVERIFY(appendToFile(m_folder.filePath(QStringLiteral("731.dat")), appended));
    // The twelve new runs bring 'by' for 'buy' from 1 to 13. It goes in front of the first nine,
    // and 'blew' for 'blue', with 2, drops out.
    QStringList now = largest.first(9);
    now.prepend(QStringLiteral("'by' for 'buy': 13"));
    // Nothing tells the reader to look: the window has to notice the longer file by itself within
    // the time this waits.
    QTRY_COMPARE(chartBars(chart), now);
    QCOMPARE(table("Mix-ups")->model()->index(0, 0).data().toString(), QStringLiteral("BUY"));
}

void SummaryViewsTest::runsWithoutANameStandApart()
{
    reopen(classFile() + summaryEntry(QString(), at(5), {{1, QStringLiteral("x")}}));
    QTableView* learners = table("Learners");
    QAbstractItemModelTester tester(learners->model());
    // Turning the sort order round must not bring the runs without a name to the top; they stay in
    // the last row both ways.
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
    // The line for question 20 now claims to be question 21, which breaks the order of the
    // questions. The entry is then refused as a whole, while the four before it are still read, so
    // reopen() gets the runs it waits for.
    broken.replace("Q20 /User", "Q21 /User");
    reopen(classFile() + broken);
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("unreadableEntries"));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* text = m_window->findChild<QPlainTextEdit*>(QStringLiteral("unreadableEntriesText"));
    // The message names the line where the entry starts and the line that spoiled it, so that both
    // can be found in the file.
    QCOMPARE(text->toPlainText(),
             QStringLiteral("Line 302, Ava: line 337 is not a question line (question 20 belongs "
                            "there)"));
}

void SummaryViewsTest::answersCsvHoldsTheRunsInView()
{
    const QString path = m_folder.filePath(QStringLiteral("answers.csv"));
    QTableView* runs = table("Runs");
    // The export follows the order in the table, so the newest run is expected on the first line
    // after the header and the oldest on the last.
    runs->sortByColumn(0, Qt::DescendingOrder);
    m_services->saveFileAnswers = {path};
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("exportAnswersCsv")),
                      Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<SummaryExports*>()->isWriting());
    const QList<QByteArray> lines = runtime::contentOf(path).split('\n');
    QCOMPARE(lines.size(), 6); // the header, four runs, nothing after the last CR LF
    QVERIFY(lines[0].startsWith("Learner,Completed,Correct,Wrong,Q1,"));
    // After the name and time come 53 right and 1 wrong, then a column for each question with 1
    // for right and 0 for wrong: ten times 1, then 0 for Q11.
    QVERIFY2(lines[1].startsWith("noah,2026-09-04 09:00,53,1,1,1,1,1,1,1,1,1,1,1,0,1,"),
             lines[1].constData());
    // This entry is written "Noah" in the file, but it is exported under the name the learner is
    // shown with.
    QVERIFY(lines[4].startsWith("noah,2026-09-01 09:00,52,2,"));
}

// The counter is asked on a worker at every look, so the line follows it without a change
// of the file.
void SummaryViewsTest::topLineSaysHowManyRunsThisComputerKeeps()
{
    // The counter runs on a worker while the test changes the number, hence the atomic. It is
    // shared because the window keeps the function until cleanup(), after the variables of this
    // test are gone.
    auto kept = std::make_shared<std::atomic<int>>(2);
    m_window->setKeptRunsCounter([kept](const QString&) { return kept->load(); });
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    auto* line = m_window->findChild<QLabel*>(QStringLiteral("summaryLine"));
    reader->checkForChange();
    QTRY_VERIFY(line->text().endsWith(QStringLiteral(" (this computer still keeps 2 runs for "
                                                     "731.DAT)")));
    QVERIFY(line->text().startsWith(QStringLiteral("4 runs by 2 learners")));
    // With nothing kept the remark disappears altogether, and the line ends with the time of the
    // last run again.
    kept->store(0);
    reader->checkForChange();
    QTRY_VERIFY(line->text().endsWith(QStringLiteral("2026-09-04 09:00")));
}

// A district's summary shown whole has the tables' rows made on a worker (here every one's);
// a summary that comes meanwhile is shown after it, in order.
void SummaryViewsTest::largeSummariesHaveTheirRowsMadeOnAWorker()
{
    // With a limit of 0 even this small summary takes the way of the large ones, so the test needs
    // no big file.
    m_window->setRowsMadeHereAtMost(0);
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("class.txt")), "Noah\r\nAva\r\n"));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    // Only the reader is waited for and not the window, so the file can grow while the rows of the
    // first summary are still being made.
    QTRY_VERIFY(!reader->isReading());
    QVERIFY(appendToFile(m_folder.filePath(QStringLiteral("731.dat")),
                         summaryEntry(QStringLiteral("Zoe"), at(6))));
    reader->checkForChange();
    // Had the first summary been shown after the second, the table would be left with four runs.
    QTRY_COMPARE(table("Runs")->model()->rowCount(), 5);
    QTableView* learners = table("Learners");
    learners->sortByColumn(0, Qt::AscendingOrder);
    // Ava is on the list but never ran, so she comes last although the alphabet would put her
    // first. Without a run there is no value for column 2, which shows a dash.
    QTRY_COMPARE(column(*learners->model(), 0),
                 (QStringList{QStringLiteral("Emma"), QStringLiteral("noah"), QStringLiteral("Zoe"),
                              QStringLiteral("Ava")}));
    QCOMPARE(rowShowing(learners, 0, QStringLiteral("Ava")).siblingAtColumn(2).data().toString(),
             QStringLiteral("\u2013"));
}

QTEST_MAIN(SummaryViewsTest)
#include "tst_summaryviews.moc"
