// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class summary window through its real widgets, opened from Report731.
#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "runtime/core/outbox.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/look.h"
#include "runtime/testing/recordingservices.h"
#include "summary/screens/classsummarywindow.h"
#include "summary/screens/daybox.h"
#include "summary/screens/learnersmodel.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/questionsmodel.h"
#include "summary/screens/runsmodel.h"
#include "summary/screens/scorebandsmodel.h"
#include "summary/screens/summarycharts.h"
#include "summary/screens/summaryexports.h"
#include "summary/testing/reportpages.h"
#include "summary/testing/summaryfixture.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>

#include <memory>
#include <vector>

using launcher::ReportScreen;
using summary::ClassSummaryWindow;
using summary::DayBox;
using summary::QuestionsModel;

namespace {

// The window's parts, found as a screen reader or a test finds them: by object name.
summary::SummaryReader* readerOf(const ClassSummaryWindow* window)
{
    // The search goes through all descendants of the window and gives null when none has this type
    // and name. The helpers here pass that null on unchecked, so a renamed object shows up as a
    // crash in the test that uses it.
    return window->findChild<summary::SummaryReader*>(QStringLiteral("summaryReader"));
}

QTabWidget* tabsOf(const ClassSummaryWindow* window)
{
    return window->findChild<QTabWidget*>(QStringLiteral("tabs"));
}

QTableView* tableOf(const ClassSummaryWindow* window, const char* name)
{
    return window->findChild<QTableView*>(QString::fromLatin1(name));
}

// The Runs table, brought into view: out of view, it is filled once shown.
QTableView* runsOf(const ClassSummaryWindow* window)
{
    QTableView* runs = tableOf(window, "Runs");
    // This side effect outlives the call: Runs stays in front, so a test that next looks at
    // another tab, or at what has the focus, must choose its tab again.
    tabsOf(window)->setCurrentWidget(runs);
    return runs;
}

QLabel* summaryLineOf(const ClassSummaryWindow* window)
{
    return window->findChild<QLabel*>(QStringLiteral("summaryLine"));
}

summary::SummaryCharts* chartsOf(const ClassSummaryWindow* window)
{
    // Found by type alone, without a name, so this counts on the window having a single
    // SummaryCharts.
    return window->findChild<summary::SummaryCharts*>();
}

QDateTime at(int day, int hour, int minute = 0)
{
    // The month is fixed, so day runs from 1 to 30; at(1, 9, 30) is 2026-09-01 09:30.
    return QDateTime(QDate(2026, 9, day), QTime(hour, minute), Qt::UTC); // as the reader gives it
}

// Builds the wrong answers of one run: each key is a question's number, counted from 1, and each
// value is what was typed there. Without `typed` the answers are empty, which the tables show as
// "(empty)"; wrongIn({2, 31}) leaves Q2 and Q31 blank.
QMap<int, QString> wrongIn(std::initializer_list<int> slots, const QString& typed = {})
{
    QMap<int, QString> wrong;
    for (int slot : slots)
        wrong.insert(slot, typed);
    return wrong;
}

// Three learners, five runs; Lee's latest run is below 70 %.
QByteArray smallClass()
{
    // Twenty wrong answers of 54 leave 34 right, or 63 %, which puts Lee's latest run under the
    // threshold of 70 % that the window opens with.
    QMap<int, QString> many;
    for (int slot = 1; slot <= 20; ++slot)
        many.insert(slot, QStringLiteral("xx"));
    // The scores are 53, 52, 52, 54 and 34 of 54, in order of time. "Ana" and " ana " differ in
    // case and blanks but count as one learner, which is how five entries make three learners; the
    // tables show the later spelling. Many expected values below are worked out from these
    // entries, so a change here changes them too.
    return summaryEntry(QStringLiteral("Ana"), at(1, 9), wrongIn({2}, QStringLiteral("homonym"))) +
           summaryEntry(QStringLiteral("Lee"), at(1, 9, 30),
                        wrongIn({2, 3}, QStringLiteral("four"))) +
           summaryEntry(QStringLiteral("Zoë"), at(2, 10), wrongIn({2, 31})) +
           summaryEntry(QStringLiteral(" ana "), at(3, 11), {}) +
           summaryEntry(QStringLiteral("Lee"), at(10, 8, 5), many);
}

QStringList headers(const QTableView* table)
{
    // Reads the horizontal headers for display from the model the view shows, in model order, so a
    // column moved by hand in the header would not change the result.
    QStringList texts;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        texts.append(table->model()->headerData(column, Qt::Horizontal).toString());
    return texts;
}

QWidget* focused()
{
    // The focus widget is null while no window of the program is active, so the tests that use
    // this first wait for their window to become active.
    return QApplication::focusWidget();
}

QStringList column(const QTableView* table, int column)
{
    // Reads through the table's own model, which sorts, so the texts come in the order shown on
    // screen and not in the order of the source model.
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts.append(table->model()->index(row, column).data().toString());
    return texts;
}

// Types `text` over what the date box `name` shows, as a teacher would, and presses Enter.
DayBox* typeDay(ClassSummaryWindow* window, const char* name, const QString& text)
{
    auto* box = window->findChild<DayBox*>(QLatin1String(name));
    // Selecting and deleting first empties the box, so nothing of the old day is left even when
    // `text` is itself empty. Return then hands the text over; what follows from a day taken may
    // come later, so callers wait for the reader before they look at the tables.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return box;
}

} // namespace

// Each test, and each row of a data-driven one, runs between init() and cleanup(), which make and
// drop the services, the forms and with them the window. The two temporary folders belong to the
// test object and last for the whole run, so a file a test leaves there is still there for the
// next one.
class ClassSummaryWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void buttonOnReport731Only();
    void oneWindowBroughtToTheFront();
    void tabsAndHeaders();
    void missingFileSaysSoWithEmptyTables();
    void tablesShowTheClass();
    void sortingTakesNumbersAsNumbersAndDatesAsDates();
    void filterAndThreshold();
    void selectionStaysOnItsLearnerAcrossFilterChanges();
    void dateBoxesTakeTheirFormAndRefuseTheRest_data();
    void dateBoxesTakeTheirFormAndRefuseTheRest();
    void dateBoxCalendarPicksADay();
    void sortByBoxAndHeaderClicksAgree();
    void needsHelpLineNamesFiftyAndCountsTheRest();
    void csvOfTheVisibleTableByteForByte();
    void growingFileIsFollowed();
    void enterDuringAReadOpensTheViewOfWhatIsShown();
    void unreadableFileSaysWhyAndKeepsTheTables();
    void printsTheTopLineAndTwoTables();
    void keyboardReachesEverything();
    void tabGoesAsTheEyeReads();
    void tabChosenFromAnywhereHasTheFocus_data();
    void tabChosenFromAnywhereHasTheFocus();
    void tablesAndChartsSpeakToScreenReaders();
    void learnerNameTakesTheFocusWithoutACaretMove();
    void topLineCountsTheRunsThisComputerKeeps();

private:
    ClassSummaryWindow* openSummary();
    QString resultsPath() const { return m_folder.filePath(QStringLiteral("731.dat")); }

    QTemporaryDir m_folder;
    QTemporaryDir m_dataHome; // this computer's outbox is in it
    QString m_previousFolder;
    // Declared before the forms, which are built on these services; members are destroyed in
    // reverse order, so the services outlive the forms even without cleanup().
    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<runtime::Forms> m_forms;
    // Two for each table, on the sorted model and on its source. They are declared last so that
    // they go before the models they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

void ClassSummaryWindowTest::init()
{
    QVERIFY(m_folder.isValid());
    // The folder is shared by all tests, so the results of the last one are removed and a test
    // starts without a file unless it writes one.
    QFile::remove(resultsPath());
    QVERIFY(m_dataHome.isValid());
    // Set before a window or an Outbox is made, so that the runs counted as kept on this computer
    // come from the temporary folder and not from the data of whoever runs the tests.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    m_previousFolder = QDir::currentPath();
    // The launcher looks for 731.DAT in the current folder, so this must come before a report
    // screen is shown.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    m_services = std::make_unique<runtime::RecordingServices>(launcher::programTitle());
    m_forms = std::make_unique<runtime::Forms>(*m_services);
    launcher::declareScreens(*m_forms);
}

void ClassSummaryWindowTest::cleanup()
{
    // From the watcher to the watched: the testers go before the models, the forms with their
    // windows before the services they refer to. The empty list also tells the next openSummary()
    // to watch the models of a new window.
    m_testers.clear();
    m_forms.reset();
    m_services.reset();
    QDir::setCurrent(m_previousFolder);
}

// Opens the window as a user does, with a click on the button of Report731, and returns once the
// first read has ended. It gives null when the screen has no such button. A second call in the
// same test clicks again and gives whatever window the report then holds.
ClassSummaryWindow* ClassSummaryWindowTest::openSummary()
{
    auto* report = qobject_cast<ReportScreen*>(m_forms->show(QStringLiteral("Report731")));
    auto* button = report->findChild<QPushButton*>(QStringLiteral("cmdClassSummary"));
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    ClassSummaryWindow* window = report->classSummary();
    // Every table, as shown (sorted) and as the source model holds it, checked at every
    // change from the first read on, while the file grows too.
    if (window && m_testers.empty()) {
        // The testers are attached before the wait below, so that the rows of the first read
        // already pass under their eyes. They report through Qt Test, so a model that breaks the
        // rules of its interface fails the running test.
        for (const char* name : {"Learners", "Questions", "Runs", "Mix-ups"}) {
            auto* shown = qobject_cast<QSortFilterProxyModel*>(tableOf(window, name)->model());
            for (QAbstractItemModel* model :
                 {static_cast<QAbstractItemModel*>(shown), shown->sourceModel()})
                m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
    }
    // A read that takes longer than this only warns; the test goes on and is left to fail at the
    // first value it compares.
    if (window && !QTest::qWaitFor([window] { return !readerOf(window)->isReading(); }, 5000))
        qWarning("the class summary was still reading after 5 s");
    return window;
}

void ClassSummaryWindowTest::buttonOnReport731Only()
{
    for (const launcher::Module& module : launcher::modules()) {
        runtime::Screen* screen = m_forms->show(module.reportScreen);
        auto* button = screen->findChild<QPushButton*>(QStringLiteral("cmdClassSummary"));
        // The comparison works both ways: the button must be there for module 731 and must be
        // missing on the report screens of the other modules.
        QCOMPARE(button != nullptr, module.code == 731);
        if (!button)
            continue;
        QCOMPARE(button->text(), QStringLiteral("Class &Summary"));
        QCOMPARE(button->geometry(), runtime::pixelRect({4920, 5880, 1335, 495}));
        const auto* view = screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults"));
        // The right edge must stay left of View Results, so the two buttons cannot overlap or
        // touch.
        QVERIFY(button->geometry().right() < view->geometry().left());
    }
}

void ClassSummaryWindowTest::oneWindowBroughtToTheFront()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // It is a child of the report screen, as the count at the end shows, yet stands as a window of
    // its own.
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("Class Summary - Wordmere 731 Homonyms"));
    window->close();
    QVERIFY(!window->isVisible());
    // Closing only hides the window, so the next click must give back the same pointer. A window
    // made afresh would lose its settings and leave a second child under the report.
    QCOMPARE(openSummary(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(
        m_forms->loaded(QStringLiteral("Report731"))->findChildren<ClassSummaryWindow*>().size(),
        1);
}

void ClassSummaryWindowTest::tabsAndHeaders()
{
    // No results file is written here, so this also shows that tabs, headers and buttons do not
    // depend on there being data.
    ClassSummaryWindow* window = openSummary();
    QTabWidget* tabs = tabsOf(window);
    QCOMPARE(tabs->count(), 5);
    // The letter after each & is the tab's access key, which the keyboard tests press: Alt+H for
    // Charts, Alt+L for Learners. The order counts as well, since many tests choose a tab by its
    // number, 0 for Learners up to 4 for Mix-ups.
    const QStringList expected{QStringLiteral("&Learners"), QStringLiteral("&Questions"),
                               QStringLiteral("&Runs"), QStringLiteral("C&harts"),
                               QStringLiteral("Mi&x-ups")};
    for (int tab = 0; tab < 5; ++tab)
        QCOMPARE(tabs->tabText(tab), expected[tab]);
    QCOMPARE(headers(tableOf(window, "Learners")),
             texts({"Learner", "Runs", "Latest", "Best", "Average", "First run", "Last run"}));
    QCOMPARE(headers(tableOf(window, "Questions")),
             texts({"Question", "Drill", "Sentence", "Right answer", "Wrong", "Wrong %", "Facility",
                    "Discrimination", "Common wrong answers"}));
    QCOMPARE(headers(tableOf(window, "Runs")), texts({"Completed", "Learner", "Correct", "Wrong"}));
    QCOMPARE(headers(tableOf(window, "Mix-ups")),
             texts({"Right word", "Written instead", "Times", "Runs", "Learners", "Questions"}));
    const auto* refresh = window->findChild<QPushButton*>(QStringLiteral("refresh"));
    QCOMPARE(refresh->text(), QStringLiteral("Re&fresh"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("exportCsv"))->text(),
             QStringLiteral("&Export CSV\u2026"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("print"))->text(),
             QStringLiteral("&Print\u2026"));
}

void ClassSummaryWindowTest::missingFileSaysSoWithEmptyTables()
{
    ClassSummaryWindow* window = openSummary();
    // The folder named is the current one, which init() set to the temporary folder, in the form
    // the platform writes paths.
    QCOMPARE(summaryLineOf(window)->text(),
             QStringLiteral("No results yet: 731.DAT is not in %1.")
                 .arg(QDir::toNativeSeparators(QDir::current().absolutePath())));
    QCOMPARE(tableOf(window, "Learners")->model()->rowCount(), 0);
    QCOMPARE(runsOf(window)->model()->rowCount(), 0);
    // A class without results is an ordinary state: it is told in the top line, and the services
    // record nothing.
    QVERIFY(m_services->events.isEmpty());

    // Once a learner finishes a run, it appears.
    QVERIFY(writeFile(resultsPath(), summaryEntry(QStringLiteral("Ana"), at(1, 9))));
    // There is no Refresh in between, so the window itself must notice that the file has appeared,
    // within two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(runsOf(window)->model()->rowCount(), 1, 2000);
}

void ClassSummaryWindowTest::tablesShowTheClass()
{
    // Half an entry at the end of the file, as when a run is still being written. It must be
    // counted as unreadable without becoming a sixth run or a learner named Kim.
    QByteArray torn = summaryEntry(QStringLiteral("Kim"), at(4, 9));
    QVERIFY(writeFile(resultsPath(), smallClass() + torn.left(torn.size() / 2)));
    ClassSummaryWindow* window = openSummary();
    // The span goes from the earliest run to the latest: Ana's on the 1st at 09:00 and Lee's on
    // the 10th at 08:05.
    QCOMPARE(summaryLineOf(window)->text(),
             QStringLiteral("5 runs by 3 learners, 2026-09-01 09:00 to 2026-09-10 08:05 "
                            "(1 entry could not be read)"));
    // The learner with two spellings is shown as in the later run, blanks included, and is still
    // sorted by the name, ahead of Lee.
    QCOMPARE(column(tableOf(window, "Learners"), 0), texts({" ana ", "Lee", "Zoë"}));
    QCOMPARE(column(tableOf(window, "Learners"), 1), texts({"2", "2", "1"}));
    // Scores in per cent, as the threshold is; the counts of the 54 in the tooltips.
    QCOMPARE(column(tableOf(window, "Learners"), 2), texts({"100 %", "63 %", "96 %"}));
    // The best run, not the latest: Lee has 52 of 54 from the first run, which is 96 %, beside 63
    // % for the latest.
    QCOMPARE(column(tableOf(window, "Learners"), 3), texts({"100 %", "96 %", "96 %"}));
    // The averages are taken over the runs: Ana's 53 and 54 give 53.5 of 54, or 99.1 %, and Lee's
    // 52 and 34 give 43 of 54, or 79.6 %.
    QCOMPARE(column(tableOf(window, "Learners"), 4), texts({"99.1 %", "79.6 %", "96.3 %"}));
    const QAbstractItemModel* learners = tableOf(window, "Learners")->model();
    // Row 1 is Lee, as the tables open sorted by name. The tooltip gives the count behind the
    // percentage and says why the learner is marked.
    QCOMPARE(learners->index(1, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("34 of 54\nNeeds help: the latest run is below 70 %"));
    QCOMPARE(learners->index(2, 3).data(Qt::ToolTipRole).toString(), QStringLiteral("52 of 54"));
    QCOMPARE(learners->index(2, 4).data(Qt::ToolTipRole).toString(),
             QStringLiteral("52.0 of 54 on average"));
    QCOMPARE(column(tableOf(window, "Learners"), 5),
             texts({"2026-09-01 09:00", "2026-09-01 09:30", "2026-09-02 10:00"}));

    const QAbstractItemModel* questions = tableOf(window, "Questions")->model();
    // Every question has its row, also those nobody got wrong, so row 1 is Q2 and row 30 is Q31
    // while the table stands in question order.
    QCOMPARE(questions->rowCount(), 54);
    QCOMPARE(questions->index(1, 0).data().toString(), QStringLiteral("Q2"));
    QCOMPARE(questions->index(1, 3).data().toString(), QStringLiteral("HOMONYMS"));
    // Q2 was missed by Ana, twice by Lee and by Zoë, in 4 of the 5 runs: 80.0 % wrong, and so a
    // facility of 20 %.
    QCOMPARE(questions->index(1, 4).data().toString(), QStringLiteral("4"));
    QCOMPARE(questions->index(1, 5).data().toString(), QStringLiteral("80.0"));
    QCOMPARE(questions->index(1, 6).data().toString(), QStringLiteral("20 %")); // facility
    // Three learners: too few for a discrimination index.
    QCOMPARE(questions->index(1, 7).data().toString(), QStringLiteral("\u2013"));
    // Four different wrong answers were given once each: an empty one, FOUR, HOMONYM and XX. They
    // are shown in capitals and only three are listed, so XX is left out.
    QCOMPARE(questions->index(1, 8).data().toString(),
             QStringLiteral("(empty) (1); FOUR (1); HOMONYM (1)"));
    // Only Zoë missed Q31, and left it blank; the blank must still be counted as an answer.
    QCOMPARE(questions->index(30, 8).data().toString(), QStringLiteral("(empty) (1)"));
    QCOMPARE(runsOf(window)->model()->rowCount(), 5);
}

void ClassSummaryWindowTest::sortingTakesNumbersAsNumbersAndDatesAsDates()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QTableView* questions = tableOf(window, "Questions");
    // The tables sort by their header's indicator, so setting it does what clicks on the header
    // would do, in one step and in a known direction.
    questions->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder); // Wrong %
    // Q2 was wrong in 4 of 5 runs, Q3 in Lee's 2, and those next to them in 1.
    QCOMPARE(column(questions, 5).mid(0, 3), texts({"80.0", "40.0", "20.0"}));
    QCOMPARE(column(questions, 0).first(), QStringLiteral("Q2"));
    // Q10 after Q9, not after Q1.
    questions->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // Rows 8 and 9 are the ninth and tenth questions; sorted as text, Q10 would stand in row 1.
    QCOMPARE(column(questions, 0).mid(8, 2), texts({"Q9", "Q10"}));

    QTableView* runs = runsOf(window);
    runs->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    QCOMPARE(column(runs, 0).first(), QStringLiteral("2026-09-10 08:05"));
    runs->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder); // Correct: 34 before 52
    // The five scores in rising order: Lee's latest, then Lee's first and Zoë's, which are equal,
    // Ana's first and Ana's second.
    QCOMPARE(column(runs, 2), texts({"34", "52", "52", "53", "54"}));
}

void ClassSummaryWindowTest::filterAndThreshold()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    auto* needsHelpLine = window->findChild<QLabel*>(QStringLiteral("needsHelpLine"));
    QCOMPARE(needsHelpLine->text(), QStringLiteral("Needs help (latest run below 70 %): Lee"));
    const QModelIndex lee = tableOf(window, "Learners")->model()->index(1, 0);
    // The mark is a background colour, which a screen reader does not tell, so the accessible text
    // says it in words. Ana, in row 0, has no background.
    QCOMPARE(lee.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Lee, needs help"));
    QVERIFY(lee.data(Qt::BackgroundRole).isValid());
    QVERIFY(!tableOf(window, "Learners")->model()->index(0, 0).data(Qt::BackgroundRole).isValid());

    auto* threshold = window->findChild<QSpinBox*>(QStringLiteral("needsHelpBelow"));
    QCOMPARE(threshold->value(), 70);
    // At 97 Zoë joins Lee, as 52 of 54 is 96.3 %; Ana's latest run, at 100 %, stays above. The
    // line is compared at once, without waiting for the reader: a new threshold only judges the
    // same summary anew.
    threshold->setValue(97);
    QCOMPARE(needsHelpLine->text(), QStringLiteral("Needs help (latest run below 97 %): Lee, Zoë"));

    // Typed in capitals on purpose: the filter must find "Lee" whatever the case.
    window->findChild<QLineEdit*>(QStringLiteral("learnerFilter"))->setText(QStringLiteral("LEE"));
    QTRY_VERIFY(!readerOf(window)->isReading()); // summed up again off the screen thread
    QCOMPARE(column(tableOf(window, "Learners"), 0), texts({"Lee"}));
    QCOMPARE(runsOf(window)->model()->rowCount(), 2);
    // The top line speaks of the filtered runs, so the count, the plural of "learner" and the
    // first and last date all change with the filter.
    QCOMPARE(summaryLineOf(window)->text(),
             QStringLiteral("2 runs by 1 learner, 2026-09-01 09:30 to 2026-09-10 08:05"));

    window->findChild<QLineEdit*>(QStringLiteral("learnerFilter"))->clear();
    // The filter is cleared first, so only the days limit the runs. Both days count in full: Zoë's
    // run on the 2nd and Ana's at 11:00 on the 3rd are kept, the two runs of the 1st and Lee's of
    // the 10th fall away.
    typeDay(window, "fromDay", QStringLiteral("2026-09-02"));
    typeDay(window, "toDay", QStringLiteral("2026-09-03"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    QCOMPARE(runsOf(window)->model()->rowCount(), 2);
    QCOMPARE(column(tableOf(window, "Learners"), 0), texts({" ana ", "Zoë"}));
    // Of the two runs left, only Zoë's has Q2 wrong: the questions are summed up again for the
    // filtered runs, not just hidden by row.
    QCOMPARE(tableOf(window, "Questions")->model()->index(1, 4).data().toString(),
             QStringLiteral("1"));
    // One click frees both ends of the range again, so all five runs come back.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("allDays")), Qt::LeftButton);
    QTRY_VERIFY(!readerOf(window)->isReading());
    QCOMPARE(runsOf(window)->model()->rowCount(), 5);
}

void ClassSummaryWindowTest::selectionStaysOnItsLearnerAcrossFilterChanges()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QTableView* learners = tableOf(window, "Learners");
    QCOMPARE(column(learners, 0), texts({" ana ", "Lee", "Zoë"}));
    // The current cell and the selected row are two states of the view, so both are set here and
    // both are checked after each change.
    learners->setCurrentIndex(learners->model()->index(2, 0));
    learners->selectRow(2);
    // Looks for the learner by name and not by row number, since filtering moves the row: Zoë goes
    // from row 2 to row 0, back to 2 and then to row 1. Exactly one row may be selected, and it
    // must be the current one.
    const auto onZoe = [learners] {
        const QModelIndexList selected = learners->selectionModel()->selectedRows();
        return learners->currentIndex().data().toString() == QStringLiteral("Zoë") &&
               selected.size() == 1 && selected[0].row() == learners->currentIndex().row();
    };
    auto* filter = window->findChild<QLineEdit*>(QStringLiteral("learnerFilter"));
    filter->setText(QStringLiteral("o")); // Zoë alone
    QTRY_COMPARE(learners->model()->rowCount(), 1);
    QVERIFY(onZoe());
    filter->clear();
    QTRY_COMPARE(learners->model()->rowCount(), 3);
    QVERIFY(onZoe());
    typeDay(window, "fromDay", QStringLiteral("2026-09-02"));
    typeDay(window, "toDay", QStringLiteral("2026-09-03"));
    // Waits for the names and not for a row count, as the table also passes through the state in
    // which only the first day has been taken.
    QTRY_COMPARE(column(learners, 0), texts({" ana ", "Zoë"}));
    QVERIFY(onZoe());
}

void ClassSummaryWindowTest::dateBoxesTakeTheirFormAndRefuseTheRest_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("day"); // invalid: refused
    QTest::addColumn<int>("runs");
    // From 2026-09-02 first: three of the five runs.
    QTest::newRow("ISO") << QStringLiteral("2026-09-03") << QDate(2026, 9, 3) << 2;
    // Blanks around a day are dropped and not refused, and the 1st brings back all five runs.
    QTest::newRow("ISO, blanks round it")
        << QStringLiteral(" 2026-09-01 ") << QDate(2026, 9, 1) << 5;
    QTest::newRow("day first") << QStringLiteral("03/09/2026") << QDate() << 3;
    QTest::newRow("no dashes") << QStringLiteral("20260903") << QDate() << 3;
    QTest::newRow("month 13") << QStringLiteral("2026-13-01") << QDate() << 3;
    // The form is right here but there is no such day, so checking the pattern alone would not do.
    QTest::newRow("no 31 September") << QStringLiteral("2026-09-31") << QDate() << 3;
    QTest::newRow("empty") << QString() << QDate() << 3;
}

void ClassSummaryWindowTest::dateBoxesTakeTheirFormAndRefuseTheRest()
{
    QFETCH(QString, typed);
    QFETCH(QDate, day);
    QFETCH(int, runs);
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    auto* refused = window->findChild<QLabel*>(QStringLiteral("dayRefused"));
    QVERIFY(refused->isHidden());
    // A day known to be good goes in first. A refused text can then be told from one that clears
    // the limit: three runs mean that the 2nd still holds, five would mean that the limit was
    // lost.
    typeDay(window, "fromDay", QStringLiteral("2026-09-02"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    QCOMPARE(runsOf(window)->model()->rowCount(), 3);

    DayBox* from = typeDay(window, "fromDay", typed);
    QTRY_VERIFY(!readerOf(window)->isReading());
    QCOMPARE(runsOf(window)->model()->rowCount(), runs);
    // After a refusal the box keeps the last good day, although its text shows what was typed.
    QCOMPARE(from->day(), day.isValid() ? day : QDate(2026, 9, 2));
    QCOMPARE(from->isRefused(), !day.isValid());
    // The label and the box must agree. The test is isHidden() and not isVisible(), which would
    // also depend on whether the parents are shown.
    QCOMPARE(!refused->isHidden(), !day.isValid());
    QCOMPARE(refused->text(), QStringLiteral("Dates are written as 2026-12-28."));
    // The same words are put on the box itself, so a screen reader tells the reason where the
    // focus is; they must go again once a day is taken.
    QCOMPARE(from->accessibleDescription(), day.isValid() ? QString() : refused->text());
    // A refused text stays to be mended; a day taken is shown in the one form.
    QCOMPARE(from->text(), day.isValid() ? day.toString(Qt::ISODate) : typed);
    if (day.isValid())
        return;
    // Mending it takes the day and the words go.
    typeDay(window, "fromDay", QStringLiteral("2026-09-03"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    QCOMPARE(runsOf(window)->model()->rowCount(), 2);
    QVERIFY(refused->isHidden());
    QCOMPARE(from->accessibleDescription(), QString());
}

// F4 opens the calendar on the box's day; a day chosen there is taken as if typed.
void ClassSummaryWindowTest::dateBoxCalendarPicksADay()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    DayBox* from = typeDay(window, "fromDay", QStringLiteral("2026-09-02"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    QTest::keyClick(from, Qt::Key_F4);
    auto* calendar = from->findChild<QCalendarWidget*>();
    // The calendar is a child of the box, and must open on the day the box holds and not on today.
    QVERIFY(calendar && calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2026, 9, 2));
    auto* days = calendar->findChild<QTableView*>();
    // Right moves from the 2nd to the 3rd and Return chooses it, which closes the calendar and
    // writes the day into the box in its usual form.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QVERIFY(!calendar->isVisible());
    QCOMPARE(from->text(), QStringLiteral("2026-09-03"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    // From the 3rd on, Ana's second run and Lee's latest are left.
    QCOMPARE(runsOf(window)->model()->rowCount(), 2);
}

void ClassSummaryWindowTest::sortByBoxAndHeaderClicksAgree()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    tabsOf(window)->setCurrentIndex(1); // Questions
    auto* sortBy = window->findChild<QComboBox*>(QStringLiteral("sortBy"));
    const int hardest = sortBy->findText(QStringLiteral("Wrong %, highest first"));
    QVERIFY(hardest >= 0);
    sortBy->setCurrentIndex(hardest);
    // Setting the index from code does not send activated(), which Qt keeps for a choice made by
    // the user, so the test sends it itself. Without this the table would not be told to sort.
    Q_EMIT sortBy->activated(hardest);
    QTableView* questions = tableOf(window, "Questions");
    QCOMPARE(column(questions, QuestionsModel::WrongPercent).mid(0, 3),
             texts({"80.0", "40.0", "20.0"}));
    // The choice in the box must also show in the header's arrow, and the next lines go the other
    // way, from header to box. Both controls show one sort order, so neither may be left behind by
    // the other.
    QCOMPARE(questions->horizontalHeader()->sortIndicatorSection(), QuestionsModel::WrongPercent);
    questions->horizontalHeader()->setSortIndicator(QuestionsModel::Drill, Qt::AscendingOrder);
    QCOMPARE(sortBy->currentText(), QStringLiteral("Drill, lowest first"));
    QCOMPARE(column(questions, QuestionsModel::Question).mid(0, 3), texts({"Q1", "Q2", "Q3"}));
}

void ClassSummaryWindowTest::needsHelpLineNamesFiftyAndCountsTheRest()
{
    QMap<int, QString> half;
    // 27 wrong of 54 is 50 %, so each of the 62 learners falls below the threshold of 70 %.
    for (int slot = 1; slot <= 27; ++slot)
        half.insert(slot, QStringLiteral("x"));
    QByteArray bytes;
    for (int learner = 1; learner <= 62; ++learner)
        bytes += summaryEntry(QStringLiteral("Learner %1").arg(learner), at(1, 9), half);
    QVERIFY(writeFile(resultsPath(), bytes));
    ClassSummaryWindow* window = openSummary();
    const QString line = window->findChild<QLabel*>(QStringLiteral("needsHelpLine"))->text();
    // In the order shown: by name, numbers by their value.
    QVERIFY2(line.startsWith(QStringLiteral(
                 "Needs help (latest run below 70 %): Learner 1, Learner 2, Learner 3, ")),
             qPrintable(line));
    // 50 names are written out and the other 12 only counted, so a large class does not make the
    // line grow without end.
    QVERIFY2(line.endsWith(QStringLiteral(", Learner 50 \u2026 and 12 more")), qPrintable(line));
}

void ClassSummaryWindowTest::csvOfTheVisibleTableByteForByte()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    // The file must follow the order on screen, so the sort is changed first, away from the order
    // by name.
    tableOf(window, "Learners")->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    // Sorted by the score, not its text: "100 %" last.
    QCOMPARE(column(tableOf(window, "Learners"), 2), texts({"63 %", "96 %", "100 %"}));
    const QString csvPath = m_folder.filePath(QStringLiteral("learners.csv"));
    // The answer the recording services give to the save dialog; it has to be in place before the
    // click.
    m_services->saveFileAnswers = {csvPath};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<summary::SummaryExports*>()->isWriting()); // written on a worker
    QCOMPARE(m_services->saveFilePrompts.size(), 1);
    // The suggestion is in the current folder and carries the name of the tab, here learners.
    QCOMPARE(m_services->saveFilePrompts[0].suggestedPath,
             QDir::current().filePath(QStringLiteral("class-summary-learners.csv")));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The scores are written as counts of right answers, 34 and not "63 %", and the averages with
    // one decimal. Lines end in CR LF, the text is UTF-8 with no mark in front, and the blanks in
    // " ana " are kept as they are.
    QCOMPARE(csv.readAll(),
             QByteArray("Learner,Runs,Latest,Best,Average,First run,Last run\r\n"
                        "Lee,2,34,52,43.0,2026-09-01 09:30,2026-09-10 08:05\r\n"
                        "Zo\xc3\xab,1,52,52,52.0,2026-09-02 10:00,2026-09-02 10:00\r\n"
                        " ana ,2,54,54,53.5,2026-09-01 09:00,2026-09-03 11:00\r\n"));

    tabsOf(window)->setCurrentIndex(1);
    // Only Zoë's run is left, in which Q2 and Q31 were wrong. Each is then wrong in 1 of 1 runs,
    // 100.0 %, and these two come first when sorted by the Wrong column.
    window->findChild<QLineEdit*>(QStringLiteral("learnerFilter"))->setText(QStringLiteral("zo"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    tableOf(window, "Questions")->horizontalHeader()->setSortIndicator(4, Qt::DescendingOrder);
    m_services->saveFileAnswers = {csvPath};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<summary::SummaryExports*>()->isWriting());
    // The file is still open from the first look, and a QFile cannot be opened twice; opening it
    // again also makes sure that the newly written content is read.
    csv.close();
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Splitting at LF leaves an empty piece after the last line end, so 1 + 54 + 1 makes 56, and
    // each full line still ends in CR.
    QCOMPARE(lines.size(), 56); // header, 54 questions, nothing after the last CR LF
    QCOMPARE(lines[0], QByteArray("Question,Drill,Sentence,Right answer,Wrong,Wrong %,"
                                  "Facility,Discrimination,Common wrong answers\r"));
    QVERIFY2(lines[1].startsWith("Q2,2,") &&
                 lines[1].endsWith(",HOMONYMS,1,100.0,0 %,\xE2\x80\x93,(empty) (1)\r"),
             lines[1].constData());
    // Equal counts stay in the order of the questions, Q2 before Q31.
    QVERIFY2(lines[2].startsWith("Q31,20,"), lines[2].constData());

    tabsOf(window)->setCurrentIndex(3);
    // Charts has no table to write, so the button is off on that tab.
    QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("exportCsv"))->isEnabled());

    // Cancelled: nothing written, nothing said.
    tabsOf(window)->setCurrentIndex(2);
    // The earlier export is removed so that the next check can tell whether anything was written.
    // It also clears the name for the link made further down, as QFile::link() does not replace a
    // file that exists.
    QVERIFY(QFile::remove(csvPath));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
    QVERIFY(!QFile::exists(csvPath));
    // A folder that cannot be written to: told why.
    m_services->saveFileAnswers = {m_folder.filePath(QStringLiteral("no/such/folder.csv"))};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
    // This is the first message of the whole test, which shows that the exports that went well and
    // the cancelled one said nothing.
    QTRY_COMPARE(m_services->messages.size(), 1);
    QVERIFY2(
        m_services->messages[0].text.startsWith(QStringLiteral("The table could not be saved")),
        qPrintable(m_services->messages[0].text));
    // A link planted in the name's place (a pupil's, to a teacher's file): never written
    // through, and the teacher is told why.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("marks.ods"));
    QVERIFY(writeFile(target, "the teacher's own"));
    QVERIFY(QFile::link(target, csvPath));
    m_services->saveFileAnswers = {csvPath};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
    QTRY_COMPARE(m_services->messages.size(), 2);
    QVERIFY2(m_services->messages[1].text.contains(QStringLiteral("symbolic link")),
             qPrintable(m_services->messages[1].text));
    // Both ends are looked at: the file the link points to is unchanged, and the link itself has
    // not been replaced by a plain file.
    QCOMPARE(runtime::contentOf(target), QByteArray("the teacher's own"));
    QVERIFY(QFileInfo(csvPath).isSymLink());
}

void ClassSummaryWindowTest::growingFileIsFollowed()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QCOMPARE(runsOf(window)->model()->rowCount(), 5);
    // Sorted before the file grows, so that the new run has to find its place at the top and not
    // merely be added at the end.
    runsOf(window)->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);

    const QByteArray next = summaryEntry(QStringLiteral("Max"), at(11, 9));
    // The entry arrives in two pieces. Should the window read between them, it must wait for the
    // rest and still count one run, not a torn entry and a second one.
    QVERIFY(appendToFile(resultsPath(), next.left(700))); // a run being written
    QVERIFY(appendToFile(resultsPath(), next.mid(700)));
    QTRY_COMPARE_WITH_TIMEOUT(runsOf(window)->model()->rowCount(), 6, 2000);
    QCOMPARE(column(runsOf(window), 0).first(), QStringLiteral("2026-09-11 09:00"));
    // Max is new to the class, so the learners grow from 3 to 4 along with the runs.
    QCOMPARE(tableOf(window, "Learners")->model()->rowCount(), 4);
    QVERIFY(summaryLineOf(window)->text().startsWith(QStringLiteral("6 runs by 4 learners")));
    // The charts, hidden while the file grew, show what it holds once they are shown.
    const auto questionsChart = [window] {
        return chartsOf(window)->questionsChart()->accessibleDescription();
    };
    tabsOf(window)->setCurrentIndex(3);
    // Max had no wrong answers, so Q2 is now wrong in 4 of 6 runs, 66.7 %, and no longer in 80 %.
    QVERIFY2(questionsChart().contains(QStringLiteral("Q2: 66.7 %")), qPrintable(questionsChart()));

    // Shortened by hand: read afresh; the charts in view follow at once.
    QVERIFY(writeFile(resultsPath(), summaryEntry(QStringLiteral("Max"), at(11, 9))));
    QTRY_COMPARE_WITH_TIMEOUT(runsOf(window)->model()->rowCount(), 1, 2000);
    QVERIFY2(questionsChart().contains(QStringLiteral("Q2: 0.0 %")), qPrintable(questionsChart()));

    // Refresh (F5) reads again from the start.
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY(!readerOf(window)->isReading());
    // Still one run and not two: reading from the start replaces what was read before and does not
    // add to it.
    QCOMPARE(runsOf(window)->model()->rowCount(), 1);
}

// A read from the start works on a store of its own: a view asked for meanwhile opens at
// once from what the window shows, and follows the new summary once the read has ended.
void ClassSummaryWindowTest::enterDuringAReadOpensTheViewOfWhatIsShown()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    // The window still shows the small class while the file on disk already holds Max alone, so
    // what comes from the screen can be told from what comes from the new read.
    QVERIFY(writeFile(resultsPath(), summaryEntry(QStringLiteral("Max"), at(11, 9))));
    QTableView* runs = runsOf(window);
    runs->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder); // Lee's run of the 10th
    tabsOf(window)->setCurrentWidget(runs);
    QTest::keyClick(window, Qt::Key_F5);
    // Makes sure that the read is really under way. The steps down to the next wait use plain
    // comparisons on purpose: they must hold now, before the read has ended.
    QVERIFY(readerOf(window)->isReading());
    runs->setCurrentIndex(runs->model()->index(0, 0));
    QTest::keyClick(runs, Qt::Key_Return);
    QCOMPARE(tabsOf(window)->tabText(tabsOf(window)->currentIndex()),
             QStringLiteral("Learner: Lee"));
    auto* learner = window->findChild<summary::LearnerView*>();
    // Both of Lee's runs come from the summary on screen, though the file no longer has them.
    QCOMPARE(learner->runsTable()->model()->rowCount(), 2);
    QTRY_VERIFY(!readerOf(window)->isReading());
    QCOMPARE(runs->model()->rowCount(), 1);
    QCOMPARE(learner->runsTable()->model()->rowCount(), 0); // Lee has no run in the file now

    QTableView* learners = tableOf(window, "Learners");
    tabsOf(window)->setCurrentIndex(0);
    // Now the other way round: the summary shown and the file agree on Max, and the view is opened
    // from the Learners table.
    QTest::keyClick(window, Qt::Key_F5);
    QVERIFY(readerOf(window)->isReading());
    learners->setFocus();
    learners->setCurrentIndex(learners->model()->index(0, 0));
    QTest::keyClick(learners, Qt::Key_Return);
    QCOMPARE(tabsOf(window)->tabText(tabsOf(window)->currentIndex()),
             QStringLiteral("Learner: Max"));
    QTRY_VERIFY(!readerOf(window)->isReading());
    // The same pointer as before now holds Max's run: the one view is given a new learner and not
    // opened a second time.
    QCOMPARE(learner->runsTable()->model()->rowCount(), 1);
}

void ClassSummaryWindowTest::unreadableFileSaysWhyAndKeepsTheTables()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QVERIFY(QFile::remove(resultsPath()));
    // A folder with the name of the results file exists but cannot be read as a file, whatever
    // rights the test runs with.
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("731.dat")));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("refresh")), Qt::LeftButton);
    QTRY_VERIFY(!readerOf(window)->isReading());
    const QString line = summaryLineOf(window)->text();
    // The line must say what stands in the way and not claim that there are no results, as it does
    // for a missing file.
    QVERIFY2(line.contains(QStringLiteral("731.dat")) && line.contains(QStringLiteral("folder")),
             qPrintable(line));
    // The five runs read before stay on screen; a failed read must not empty the tables.
    QCOMPARE(runsOf(window)->model()->rowCount(), 5);
    QVERIFY(m_services->events.isEmpty());
    // The folder has to go here, as QFile::remove() in init() does not remove a directory, and the
    // following tests could not write their results under that name.
    QVERIFY(QDir(m_folder.path()).rmdir(QStringLiteral("731.dat")));
}

void ClassSummaryWindowTest::printsTheTopLineAndTwoTables()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    // The clock is set before the window opens, so that it counts from this day. Lee's last run
    // was on the 10th, ten days earlier.
    m_services->fixedClock().set(QDateTime(QDate(2026, 9, 20), QTime(12, 0)));
    ClassSummaryWindow* window = openSummary();
    // Lee needs help and has not run for ten days: the Stopped line prints too.
    const auto* stoppedLine = window->findChild<QLabel*>(QStringLiteral("stoppedLine"));
    // Waited for, as the line need not be filled yet when the first read ends.
    QTRY_VERIFY(stoppedLine->text().startsWith(QStringLiteral("Stopped (")));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    QCOMPARE(m_services->printedDocuments.size(), 1);
    const QString printed = m_services->printedDocuments[0];
    QVERIFY(printed.contains(summaryLineOf(window)->text()));
    QVERIFY(printed.contains(stoppedLine->text()));
    QVERIFY(printed.contains(QStringLiteral("Common wrong answers")));
    // The needs-help line names the learners; their names in the table stand alone.
    QVERIFY(printed.contains(window->findChild<QLabel*>(QStringLiteral("needsHelpLine"))->text()));
    // "Lee, needs help" is the accessible text of the cell; on paper only what the cell displays
    // may appear.
    QVERIFY(!printed.contains(QStringLiteral("Lee, needs help")));
    QVERIFY(printed.contains(QStringLiteral("First run")));
    QVERIFY(printed.contains(QStringLiteral("79.6 %"))); // Lee's average, in per cent as shown
    // "Completed" is a header of the Runs table alone, so its absence shows that Runs is not
    // printed.
    QVERIFY(!printed.contains(QStringLiteral("Completed")));
    QVERIFY(printed.contains(QStringLiteral("Module: Wordmere 731 Homonyms")));
    QVERIFY(printed.contains(QStringLiteral("Printed: ") +
                             summary::summaryDateText(m_services->clock().now())));

    // Laid out on pages: the Learners table on portrait pages; the Questions table on
    // landscape pages of its own, running onto more than one, its header row on each, no row
    // parted; the charts on portrait pages again.
    const QList<runtime::RecordingServices::PrintedSection>& sections = m_services->printedJobs[0];
    QCOMPARE(sections.size(), 3);
    QCOMPARE(sections[0].orientation, QPageLayout::Portrait);
    QCOMPARE(tablesIn(*sections[0].document).size(), 1);
    QCOMPARE(sections[1].orientation, QPageLayout::Landscape);
    QTextDocument& questions = *sections[1].document;
    // The document is laid out on pages first, as the page counts below are read from that layout.
    paginate(questions, QPageLayout::Landscape);
    QCOMPARE(tablesIn(questions).size(), 1);
    QTextTable& questionsTable = *tablesIn(questions)[0];
    const int questionPages = pagesOf(questions, questionsTable);
    // With one page the next two checks would pass without testing anything.
    QVERIFY(questionPages > 1);
    // Each page after the first must start below a repeated header row: with 3 pages, for example,
    // 2 of them.
    QCOMPARE(pagesStartingBelowHeader(questions, questionsTable), questionPages - 1);
    QCOMPARE(rowsAcrossPages(questions, questionsTable), QList<int>());
    QCOMPARE(sections[2].orientation, QPageLayout::Portrait);
    const QList<QImage> charts = picturesIn(*sections[2].document);
    QCOMPARE(charts.size(), 3); // the scores, the questions and the mix-ups
    for (const QImage& chart : charts)
        QVERIFY(!chart.isNull());

    // From here on printing fails with this reason, which must reach the user inside the window's
    // own sentence.
    m_services->printFailure = QStringLiteral("No printer is set up on this computer.");
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    QCOMPARE(m_services->messageTexts(),
             texts({"The summary could not be printed: No printer is set up on this "
                    "computer."}));
    m_services->printDialogAccepted = false;
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    // Still the one message of the failure before: closing the print dialog is a choice and not an
    // error, so nothing is said.
    QCOMPARE(m_services->messages.size(), 1);
}

void ClassSummaryWindowTest::keyboardReachesEverything()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    // The report is shown here and not through openSummary(), which would use the mouse.
    auto* report = qobject_cast<ReportScreen*>(m_forms->show(QStringLiteral("Report731")));
    // Shortcuts work only in the active window, so the keys wait for it, here and again for the
    // summary.
    QVERIFY(QTest::qWaitForWindowActive(report));
    QTest::keyClick(report, Qt::Key_S, Qt::AltModifier);
    // An access key presses the button briefly before it clicks.
    QTRY_VERIFY(report->classSummary());
    ClassSummaryWindow* window = report->classSummary();
    QTRY_VERIFY(!readerOf(window)->isReading());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(tabsOf(window)->currentIndex(), 0);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabsOf(window)->currentIndex(), 1);
    window->findChild<QLineEdit*>(QStringLiteral("learnerFilter"))->setFocus();
    // Sent to the name box and not to the window, to show that a text box with the focus does not
    // keep Ctrl+Tab to itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabsOf(window)->currentIndex(), 2);
    // With Shift held, the Tab key reaches Qt as Backtab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabsOf(window)->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(tabsOf(window)->currentIndex(), 3);
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(tabsOf(window)->currentIndex(), 0);
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("needsHelpBelow"));
    QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sortBy"));
    // Each column's two orders, in words that fit what it holds.
    const auto* sortBy = qobject_cast<QComboBox*>(QApplication::focusWidget());
    // Seven columns with two orders each. The entries go by column, so column 1, Runs, has entries
    // 2 and 3, and column 6, Last run, has 12 and 13.
    QCOMPARE(sortBy->count(), 14);
    QCOMPARE(sortBy->itemText(0), QStringLiteral("Learner, A to Z"));
    QCOMPARE(sortBy->itemText(3), QStringLiteral("Runs, highest first"));
    QCOMPARE(sortBy->itemText(13), QStringLiteral("Last run, newest first"));
    // The spy is in place before the key is pressed, so the end of even a very short read is not
    // missed.
    QSignalSpy refreshed(readerOf(window), &summary::SummaryReader::readEnded);
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier); // Refresh
    QTRY_COMPARE(refreshed.size(), 1);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void ClassSummaryWindowTest::tablesAndChartsSpeakToScreenReaders()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(tableOf(window, "Learners"));
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Learners"));
    QCOMPARE(table->tableInterface()->columnCount(), 7);
    // The cell's name carries the words as well as the colour, so the mark is heard when the
    // reader moves through the table.
    QCOMPARE(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
             QStringLiteral("Lee, needs help"));
    // Qt hands the header cell over unregistered: registered, Qt's cache deletes it.
    QAccessibleInterface* header =
        table->tableInterface()->cellAt(0, 4)->tableCellInterface()->columnHeaderCells().value(0);
    QVERIFY(header);
    QAccessible::registerAccessibleInterface(header);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Average"));

    tabsOf(window)->setCurrentIndex(3);
    const QString bands = chartsOf(window)->bandsChart()->accessibleDescription();
    // Lee's 63 % falls in the first of these bands, Ana's 100 % and Zoë's 96 % in the second. The
    // charts are pictures, so these descriptions are the only way their numbers reach a screen
    // reader.
    QVERIFY2(bands.contains(QStringLiteral("60\u201369 %: 1")) &&
                 bands.contains(QStringLiteral("90\u2013100 %: 2")),
             qPrintable(bands));
    QVERIFY(chartsOf(window)->questionsChart()->accessibleDescription().contains(
        QStringLiteral("Q2: 80.0 %")));
}

void ClassSummaryWindowTest::tabGoesAsTheEyeReads()
{
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The test starts from where the focus is when the window opens, so this is part of what is
    // checked.
    QCOMPARE(focused(), tabsOf(window)->tabBar());
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("stoppedDays"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), tableOf(window, "Learners"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("exportCsv"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("exportAnswersCsv"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Passes over one more control, whose name is not checked here.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("classList"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("sortBy"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("refresh"));

    // A tab's key takes the focus into its page.
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    // The chart has the focus and not the tab row, so its description is read at once.
    QCOMPARE(focused(), chartsOf(window)->bandsChart());
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), chartsOf(window)->questionsChart());
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The first step back goes from the second chart to the first, the next one to the tab row.
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), tabsOf(window)->tabBar());
    // The Stopped setting is on the Learners page, out of sight here.
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused()->objectName(), QStringLiteral("needsHelpBelow"));
}

void ClassSummaryWindowTest::tabChosenFromAnywhereHasTheFocus_data()
{
    QTest::addColumn<QString>("startIn");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focusIn");

    // The name Qt itself gives to the tab bar inside a QTabWidget.
    const QString tabBar = QStringLiteral("qt_tabwidget_tabbar");
    QTest::newRow("Ctrl+Tab in the Learners table: the Questions table")
        << "Learners" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << "Questions";
    QTest::newRow("Ctrl+Tab in the tab row: the tab row")
        << tabBar << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << tabBar;
    // The name box is outside the pages, so the focus goes to the tab row. It may not stay in the
    // box, where the change of tab would go unheard.
    QTest::newRow("Ctrl+Tab in Learner name: the tab row")
        << "learnerFilter" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << tabBar;
    // Going back from tab 0 wraps round to the last one, Mix-ups.
    QTest::newRow("Ctrl+Shift+Tab on Export CSV: the tab row")
        << "exportCsv" << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 4
        << tabBar;
    // The button that has the focus is disabled by the very change, and a disabled widget cannot
    // keep the focus, so it must be given a new place.
    QTest::newRow("Alt+H on Export CSV, which Charts turns off: the first chart")
        << "exportCsv" << int(Qt::Key_H) << int(Qt::AltModifier) << 3 << "bandsChart";
    QTest::newRow("Alt+Q in the Learners table: the Questions table")
        << "Learners" << int(Qt::Key_Q) << int(Qt::AltModifier) << 1 << "Questions";
}

// A blind teacher hears where a tab change left the focus; without it the change is silent.
void ClassSummaryWindowTest::tabChosenFromAnywhereHasTheFocus()
{
    QFETCH(QString, startIn);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, tab);
    QFETCH(QString, focusIn);
    QVERIFY(writeFile(resultsPath(), smallClass()));
    ClassSummaryWindow* window = openSummary();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* start = window->findChild<QWidget*>(startIn);
    QVERIFY(start);
    start->setFocus();
    // A hidden or disabled widget would not take the focus, and the row would then test another
    // start than its name says.
    QCOMPARE(focused(), start);
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabsOf(window)->currentIndex(), tab);
    // The next line reads the widget's name, so a lost focus must end the test here.
    QVERIFY(focused());
    QCOMPARE(focused()->objectName(), focusIn);
}

// A caret move told just before the focus makes a screen reader leave the box unsaid.
void ClassSummaryWindowTest::learnerNameTakesTheFocusWithoutACaretMove()
{
    ClassSummaryWindow* window = openSummary();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* learnerName = window->findChild<QLineEdit*>(QStringLiteral("learnerFilter"));
    // The spy starts just before the key, so that caret moves made while the window was opening do
    // not count.
    QSignalSpy caretMoves(learnerName, &QLineEdit::cursorPositionChanged);
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(focused(), learnerName);
    QCOMPARE(caretMoves.size(), 0);
}

// The drill's runs this computer keeps for the folder, not yet in 731.DAT, are counted after
// the top line, and the count follows the outbox as its runs are delivered.
void ClassSummaryWindowTest::topLineCountsTheRunsThisComputerKeeps()
{
    QVERIFY(writeFile(resultsPath(), summaryEntry(QStringLiteral("Ana"), at(1, 9))));
    // Put in the outbox before the window opens, for the folder the window looks at. The returned
    // path names the kept file, which is removed further down.
    const QString item = runtime::Outbox().keep(runtime::PinnedFolder::currentDirectory().path(),
                                                QStringLiteral("731.dat"), -1,
                                                summaryEntry(QStringLiteral("Ben"), at(2, 9)));
    ClassSummaryWindow* window = openSummary();
    QTRY_VERIFY(summaryLineOf(window)->text().endsWith(
        QStringLiteral(" (this computer still keeps 1 run for 731.DAT)")));
    // Ben's kept run is only mentioned: the runs and learners counted are still those in the file.
    QVERIFY(summaryLineOf(window)->text().startsWith(QStringLiteral("1 run by 1 learner")));

    // Taking the file out of the outbox stands for its delivery. The words must then go without a
    // Refresh, though 731.DAT itself has not changed.
    QVERIFY(QFile::remove(item));
    QTRY_VERIFY_WITH_TIMEOUT(!summaryLineOf(window)->text().contains(QStringLiteral("keeps")),
                             5000);
}

// The test class is declared in a source file, so the moc file included below is needed for its
// slots to be known to Qt.
QTEST_MAIN(ClassSummaryWindowTest)
#include "tst_classsummarywindow.moc"
