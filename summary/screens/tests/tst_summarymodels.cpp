// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classstanding.h"
#include "summary/core/classsummary.h"
#include "summary/core/csvtext.h"
#include "summary/core/resultsfollower.h"
#include "summary/screens/learnerrunsmodel.h"
#include "summary/screens/learnersmodel.h"
#include "summary/screens/mixupsmodel.h"
#include "summary/screens/questionsmodel.h"
#include "summary/screens/runsmodel.h"
#include "summary/screens/scorebandsmodel.h"
#include "summary/testing/summaryfixture.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace summary;

namespace {

// Days are day numbers in September 2026, so `day` has to stay within 1 to 30; a larger number
// gives an invalid date. The fixed UTC time keeps the entries the same whatever time zone the
// tests run in.
QDateTime at(int day, int hour = 9, int minute = 0)
{
    return QDateTime(QDate(2026, 9, day), QTime(hour, minute), Qt::UTC);
}

// Marks slots 1 to `count` as wrong, so an entry made with it scores 54 - count: wrongIn(30) gives
// 24 right, wrongIn(54) gives 0. A count of 0 leaves the map empty, which is a run without
// mistakes.
QMap<int, QString> wrongIn(int count)
{
    QMap<int, QString> wrong;
    for (int slot = 1; slot <= count; ++slot)
        wrong.insert(slot, QStringLiteral("x"));
    return wrong;
}

// A results file as the class summary follows it, and the three tables fed from it, each
// with its sorting proxy, all under QAbstractItemModelTester.
class Tables
{
public:
    // The follower is asked for "731.DAT" while path() writes "731.dat". Where the file system
    // tells upper from lower case, the tests therefore also depend on the follower finding the
    // name in either spelling.
    Tables() : m_follower(QDir(m_folder.path()), QStringLiteral("731.DAT"))
    {
        // The testers listen to the models' signals for as long as the tables live, so a wrong
        // signal fails the running test even where the test checks nothing itself. The score bands
        // are watched as well as the three tables and their proxies.
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 &learners, &questions, &runs, &bands, &learnersShown, &questionsShown, &runsShown})
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    QString path() const { return m_folder.filePath(QStringLiteral("731.dat")); }

    // Appends `bytes` to the file and shows what the file then holds.
    void append(const QByteArray& bytes)
    {
        // QVERIFY leaves only this helper when it fails: the calling test is marked as failed but
        // runs on, with the tables still showing what they showed before.
        QVERIFY(appendToFile(path(), bytes));
        show();
    }
    // Replaces the file and shows it, read afresh.
    void replace(const QByteArray& bytes)
    {
        QVERIFY(writeFile(path(), bytes));
        // Without the restart the follower would go on from where it stopped in the old file. It
        // has to come before show(), which reads and then compares generations.
        m_follower.restart();
        show();
    }
    // A filter that differs from the last one makes show() start a new accumulator; an equal one
    // keeps the accumulator and its running summary.
    void setFilter(const SummaryFilter& filter)
    {
        m_filter = filter;
        show();
    }
    // As the window shows a summary: one that continues the one shown changes only what the
    // core tells changed.
    void show()
    {
        // Reading comes first, because the generation compared below and the runs added after it
        // are those of the store as it stands after this read.
        m_follower.readMore();
        // An accumulator holds for one filter and one generation of the file, so a change of
        // either means counting again from the first run. The null check has to stand first: on
        // the first call there is no accumulator to ask for its filter.
        if (!m_accumulator || !(m_accumulator->filter() == m_filter) ||
            m_generation != m_follower.generation()) {
            m_accumulator = std::make_unique<SummaryAccumulator>(m_filter);
            m_generation = m_follower.generation();
        }
        m_accumulator->addNewRuns(m_follower.store());
        const ClassSummary& summary = m_accumulator->summary(m_follower.store());
        // `changedLearners` holds row numbers in `summary.learners`, not the learners themselves,
        // so the changed ones are gathered here before they go to the model. The names go along
        // whole, since one new name can shift where the others sort.
        if (summary.continues) {
            QList<LearnerSummary> changed;
            for (const int row : summary.changedLearners)
                changed.append(summary.learners[row]);
            learners.updateLearners(changed, summary.names);
            runs.appendRuns(summary, m_follower.store());
        } else {
            // A summary that does not continue the last one, as after a new filter or a replaced
            // file, may have lost rows, so both models get the full set and work out the
            // differences themselves.
            learners.setLearners(summary.learners, summary.names);
            runs.setRuns(summary, m_follower.store());
        }
        // The questions are handed over whole on both paths. The run count goes with them as the
        // base of the percentages: 3 wrong in 4 runs shows as 75.0.
        questions.setQuestions(summary.questions, summary.runCount);
    }
    const ResultsStore& store() const { return m_follower.store(); }

    LearnersModel learners;
    QuestionsModel questions;
    RunsModel runs;
    // The bands are built on `learners` and follow its signals; show() feeds them nothing.
    // `learners` must stay declared above them, and the models above their proxies, because
    // members are built in the order they are declared.
    ScoreBandsModel bands{learners};
    SummarySortProxy learnersShown{&learners};
    SummarySortProxy questionsShown{&questions};
    SummarySortProxy runsShown{&runs};

private:
    // Declared before the follower, whose constructor takes the folder's path. The folder and the
    // file in it are removed when the tables go, so each test starts without a file.
    QTemporaryDir m_folder;
    ResultsFollower m_follower;
    SummaryFilter m_filter;
    std::unique_ptr<SummaryAccumulator> m_accumulator;
    // The follower's generation that the accumulator was built for.
    int m_generation = -1;
    // Declared last so that the testers are destroyed first, while the models they watch still
    // exist.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

// Reads the cells from top to bottom in the order the given model has them: a proxy gives the
// sorted order, a source model its own. Numbers come back as text, and a cell without a value as
// an empty string.
QStringList column(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data(role).toString());
    return texts;
}

// Four runs of three learners, with 50, 24, 53 and 52 right of 54, in the order of their dates.
// "Student 10" ran twice, and the names mix upper and lower case and the numbers 2 and 10, so that
// sorting them as plain text would give another order. Many expected values below are worked out
// from these four runs, and their places in the store are 0 to 3.
QByteArray smallClass()
{
    return summaryEntry(QStringLiteral("Student 10"), at(1), wrongIn(4)) +
           summaryEntry(QStringLiteral("student 2"), at(2), wrongIn(30)) +
           summaryEntry(QStringLiteral("Ana"), at(3), wrongIn(1)) +
           summaryEntry(QStringLiteral("Student 10"), at(4), wrongIn(2));
}

// Eighty learners, "even 0", "odd 1", "even 2", ...: a filter on one of the words leaves
// every second row.
QByteArray alternatingClass()
{
    // The wrong answers start over at 54, so learner 54 has 0 wrong like learner 0. Even learners
    // ran on the 20th and odd ones on the 21st. Both give plenty of ties for the sorting tests.
    QByteArray bytes;
    for (int i = 0; i < 80; ++i)
        bytes += summaryEntry(QStringLiteral("%1 %2")
                                  .arg(i % 2 ? QStringLiteral("odd") : QStringLiteral("even"))
                                  .arg(i),
                              at(20 + i % 2), wrongIn(i % 54));
    return bytes;
}

} // namespace

// Qt Test finds the tests as private slots, and takes a test's rows from the slot with the same
// name and "_data" added, so the two names must change together. The tests share no state: those
// that need a results file build their own Tables. Because Q_OBJECT stands in a source file, the
// moc output has to be included at the end.
class SummaryModelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelsHoldUpWhileTheFileGrowsAndChanges();
    void sortsNumbersDatesAndNames_data();
    void sortsNumbersDatesAndNames();
    void rowsMadeInTheOrderShownAreShownAsTheProxySortsThem_data();
    void rowsMadeInTheOrderShownAreShownAsTheProxySortsThem();
    void currentRowStaysOnItsItemAcrossAFilterChange_data();
    void currentRowStaysOnItsItemAcrossAFilterChange();
    void anAppendedRunChangesOnlyItsRows();
    void aFileReadAgainUpdatesTheRunsWhereTheyStand();
    void updateTakesOnlyTheLearnersThatChanged();
    void bandsCountTheLearnersLatestScores();
    void neverRanAndUnnamedRowsStayOutOfTheBandsAndComeLast_data();
    void neverRanAndUnnamedRowsStayOutOfTheBandsAndComeLast();
    void sortOrderWordsByColumnKind();
    void learnerRunsShowEachRunAndSortByCompletion();
    void mixupsSortByTimesInOneOrderAndKeepTheirRows();
    void questionsShowFacilityAndTheWordsOfTheirDiscrimination();
};

// Every model and proxy stays consistent (the testers check each signal) through appends,
// new learners, a learner's new spelling, filter changes and a file replaced by another.
void SummaryModelsTest::modelsHoldUpWhileTheFileGrowsAndChanges()
{
    Tables tables;
    // The sort orders are set while the tables are empty, so that the later inserts, removals and
    // updates pass through proxies that have to keep their rows sorted.
    tables.learnersShown.sort(LearnersModel::Name);
    tables.runsShown.sort(RunsModel::Learner, Qt::DescendingOrder);
    tables.questionsShown.sort(QuestionsModel::WrongPercent);
    tables.show(); // no file yet
    QCOMPARE(tables.runs.rowCount(), 0);

    tables.append(smallClass());
    QCOMPARE(column(tables.learnersShown, LearnersModel::Name),
             texts({"Ana", "student 2", "Student 10"}));
    QCOMPARE(column(tables.runsShown, RunsModel::Learner),
             texts({"Student 10", "Student 10", "student 2", "Ana"}));
    // Seven new learners, on days 5 to 11, bring the table to 11 runs. The entry after the loop
    // belongs to Ana, already known under another spelling, so the runs become 12 but no learner
    // is added.
    for (int day = 5; day < 12; ++day)
        tables.append(summaryEntry(QStringLiteral("Learner %1").arg(day), at(day), wrongIn(day)));
    tables.append(summaryEntry(QStringLiteral("ANA"), at(13))); // a new spelling comes last
    QCOMPARE(column(tables.learnersShown, LearnersModel::Name).first(), QStringLiteral("ANA"));
    QCOMPARE(tables.runs.rowCount(), 12);

    // The text is matched without regard to case: both "student 2" and "Student 10" stay, with one
    // run and two runs.
    tables.setFilter({.learnerText = QStringLiteral("student")});
    QCOMPARE(column(tables.learnersShown, LearnersModel::Name), texts({"student 2", "Student 10"}));
    QCOMPARE(tables.runs.rowCount(), 3);
    // Both ends of the range count: Student 10 on the 4th and the learners of days 5 to 9 make
    // six.
    tables.setFilter({.from = QDate(2026, 9, 4), .to = QDate(2026, 9, 9)});
    QCOMPARE(tables.learners.rowCount(), 6);
    // Scattered rows come back: more runs of removals than the model takes one by one.
    tables.setFilter({});
    QCOMPARE(tables.runs.rowCount(), 12);
    // Added while no filter is set, so that the next filter takes out the even learners from
    // between the odd ones, along with the twelve earlier runs.
    tables.append(alternatingClass());
    tables.setFilter({.learnerText = QStringLiteral("odd")});
    QCOMPARE(tables.learners.rowCount(), 40);
    tables.setFilter({});

    // The new file shares no learner with the old one, so the old rows must go, and its name
    // checks that a letter outside ASCII comes through the file unharmed.
    tables.replace(summaryEntry(QStringLiteral("Zoë"), at(2), wrongIn(54)));
    QCOMPARE(column(tables.learnersShown, LearnersModel::Name), texts({"Zoë"}));
    QCOMPARE(column(tables.runsShown, RunsModel::Correct), texts({"0"}));
    QCOMPARE(tables.questions.rowCount(), 54);
}

void SummaryModelsTest::sortsNumbersDatesAndNames_data()
{
    QTest::addColumn<int>("table"); // 0 Learners, 1 Questions, 2 Runs
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("shownColumn");
    QTest::addColumn<QStringList>("shown");
    // `shown` may hold just the first rows of a longer table, as many as are needed to tell the
    // right order from a wrong one.
    QTest::newRow("learner names by number value and without case")
        << 0 << int(LearnersModel::Name) << int(Qt::AscendingOrder) << int(LearnersModel::Name)
        << texts({"Ana", "student 2", "Student 10"});
    // Student 10 got 50 and 52 right, an average of 51 of 54, which is 94.4 %. Ana's 53 gives 98.1
    // % and student 2's 24 gives 44.4 %.
    QTest::newRow("averages as numbers")
        << 0 << int(LearnersModel::Average) << int(Qt::DescendingOrder)
        << int(LearnersModel::Average) << texts({"98.1 %", "94.4 %", "44.4 %"});
    QTest::newRow("last runs as dates")
        << 0 << int(LearnersModel::LastRun) << int(Qt::DescendingOrder) << int(LearnersModel::Name)
        << texts({"Student 10", "Ana", "student 2"});
    // Two rows are enough: sorted as text, Q10 would follow Q1 and take the place of Q2.
    QTest::newRow("question numbers as numbers: Q10 after Q9")
        << 1 << int(QuestionsModel::Question) << int(Qt::AscendingOrder)
        << int(QuestionsModel::Question) << texts({"Q1", "Q2"});
    // The runs have slots 1 to 4, 1 to 30, 1, and 1 to 2 wrong. Slot 1 is therefore wrong in 4 of
    // 4 runs, slot 2 in 3, slots 3 and 4 in 2, and slot 5 in 1. Sorted as text, "100.0" would come
    // after "75.0" here.
    QTest::newRow("wrong % as numbers")
        << 1 << int(QuestionsModel::WrongPercent) << int(Qt::DescendingOrder)
        << int(QuestionsModel::WrongPercent) << texts({"100.0", "75.0", "50.0", "50.0", "25.0"});
    QTest::newRow("runs' learners by the same name order")
        << 2 << int(RunsModel::Learner) << int(Qt::AscendingOrder) << int(RunsModel::Learner)
        << texts({"Ana", "student 2", "Student 10", "Student 10"});
    QTest::newRow("runs' correct answers as numbers")
        << 2 << int(RunsModel::Correct) << int(Qt::AscendingOrder) << int(RunsModel::Correct)
        << texts({"24", "50", "52", "53"});
    QTest::newRow("runs by completion, newest first")
        << 2 << int(RunsModel::Completed) << int(Qt::DescendingOrder) << int(RunsModel::Completed)
        << texts({"2026-09-04 09:00", "2026-09-03 09:00"});
}

void SummaryModelsTest::sortsNumbersDatesAndNames()
{
    QFETCH(int, table);
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(int, shownColumn);
    QFETCH(QStringList, shown);
    Tables tables;
    tables.append(smallClass());
    // The order of this array is what the "table" numbers of the data rows mean, so the two have
    // to be changed together.
    QSortFilterProxyModel* proxies[] = {&tables.learnersShown, &tables.questionsShown,
                                        &tables.runsShown};
    QSortFilterProxyModel& proxy = *proxies[table];
    proxy.sort(sortColumn, Qt::SortOrder(order));
    // mid() cuts the column to the length of `shown`. A table with too few rows still fails,
    // because the lists then differ in length.
    QCOMPARE(column(proxy, shownColumn).mid(0, shown.size()), shown);
}

void SummaryModelsTest::rowsMadeInTheOrderShownAreShownAsTheProxySortsThem_data()
{
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("order");
    // Both orders are crossed with each column of the two tables, so a column added to either enum
    // is tested without a change here.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const char* orderName = order == Qt::AscendingOrder ? "ascending" : "descending";
        for (int column = 0; column < LearnersModel::ColumnCount; ++column)
            QTest::addRow("learners, column %d, %s", column, orderName) << false << column << order;
        for (int column = 0; column < RunsModel::ColumnCount; ++column)
            QTest::addRow("runs, column %d, %s", column, orderName) << true << column << order;
    }
}

// A large table's rows are put in the order shown on a worker, so that the proxy's sort is
// a pass over them: the rows show as the proxy sorts rows in no order (ties, groups and all),
// and once a row changes the proxy sorts by the keys again.
void SummaryModelsTest::rowsMadeInTheOrderShownAreShownAsTheProxySortsThem()
{
    QFETCH(bool, runs);
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, order);
    Tables tables;
    // The data holds what makes sorting hard: many equal values, the same learner with two runs,
    // and a run without a name, which gets a learner row of its own.
    tables.append(alternatingClass() + smallClass() + summaryEntry(QString(), at(2)));
    const ClassSummary summary = summarize(tables.store(), {});
    // Ana has run already, so the class list adds rows for Zoe and Al alone, who have no scores or
    // dates to sort by.
    const LearnerRows listed = learnersWithClass(
        summary, ClassList({QStringLiteral("Ana"), QStringLiteral("Zoe"), QStringLiteral("Al")}));
    // These rows are handed over without prepare(), so the proxy on them has to sort by the keys.
    // That makes `tables` the yardstick for the prepared rows below.
    tables.learners.setLearners(listed, summary.names);

    LearnersModel learners;
    RunsModel runRows;
    SummaryTableModel* made = runs ? static_cast<SummaryTableModel*>(&runRows) : &learners;
    SummarySortProxy shown(made);
    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The sort is set before the rows arrive, and prepare() below must be given the same column
    // and order; otherwise the rows would not stand in the order the proxy asks for.
    shown.sort(sortColumn, order);
    if (runs)
        runRows.setRuns(summary, RunsModel::prepare(summary, tables.store(), sortColumn, order));
    else
        learners.setLearners(LearnersModel::prepare(listed, summary.names, sortColumn, order));
    // Shows that the model knows its rows are sorted. Without this check the comparison below
    // could succeed through a full sort and prove nothing about the prepared rows.
    QVERIFY(made->rowsStandSortedBy(sortColumn, order));
    QSortFilterProxyModel& sortedByKeys =
        runs ? static_cast<QSortFilterProxyModel&>(tables.runsShown) : tables.learnersShown;
    sortedByKeys.sort(sortColumn, order);
    // Comparing the cells of all columns, not just the sorted one, also shows where rows with
    // equal keys ended up.
    const auto allColumns = [](const QAbstractItemModel& model) {
        QStringList cells;
        for (int col = 0; col < model.columnCount(); ++col)
            cells += column(model, col);
        return cells;
    };
    QCOMPARE(shown.rowCount(), sortedByKeys.rowCount());
    QCOMPARE(allColumns(shown), allColumns(sortedByKeys));

    // A change of the rows: sorted by their keys from then on.
    if (runs) {
        // This overload takes the rows in the order of the summary, so the model has to give up
        // its claim to be sorted.
        runRows.setRuns(summarize(tables.store(), {.learnerText = QStringLiteral("odd")}),
                        tables.store());
    } else {
        // One learner gets values that move the row in several columns: 1000 runs, more than the
        // others have, and a full score of 54.
        QList<LearnerSummary> changed{summary.learners[0]};
        changed[0].runs = 1000;
        changed[0].latest = changed[0].best = 54;
        changed[0].average = 54;
        learners.updateLearners(changed, summary.names);
    }
    QVERIFY(!made->rowsStandSortedBy(sortColumn, order));
    // Sorting by -1 puts the proxy back in the source model's order, so the next sort starts from
    // there. Further down it is sorted the other way and back. Both ways must end in the same
    // rows, which means that the order of ties does not depend on what was shown before.
    shown.sort(-1);
    shown.sort(sortColumn, order);
    QStringList resorted = allColumns(shown);
    shown.sort(sortColumn, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    shown.sort(sortColumn, order);
    QCOMPARE(allColumns(shown), resorted);
}

// The current row and the selection stay on the same learner, question or run while the
// filter changes the rows around them and the sort moves them.
void SummaryModelsTest::currentRowStaysOnItsItemAcrossAFilterChange_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<QString>("chosen");
    // Student 10 has two runs and the other learners one, so sorting by runs puts the row last,
    // and the filter on dates, which leaves one of the two, makes it move.
    QTest::newRow("learner") << 0 << int(LearnersModel::Runs) << int(LearnersModel::Name)
                             << QStringLiteral("Student 10");
    QTest::newRow("question") << 1 << int(QuestionsModel::Wrong) << int(QuestionsModel::Question)
                              << QStringLiteral("Q3");
    // The completion time can serve as the key because no other run in this test ends at that
    // minute.
    QTest::newRow("run") << 2 << int(RunsModel::Correct) << int(RunsModel::Completed)
                         << QStringLiteral("2026-09-04 09:00");
}

void SummaryModelsTest::currentRowStaysOnItsItemAcrossAFilterChange()
{
    QFETCH(int, table);
    QFETCH(int, sortColumn);
    QFETCH(int, keyColumn);
    QFETCH(QString, chosen);
    Tables tables;
    tables.append(smallClass() + alternatingClass());
    QSortFilterProxyModel* proxies[] = {&tables.learnersShown, &tables.questionsShown,
                                        &tables.runsShown};
    QSortFilterProxyModel& proxy = *proxies[table];
    proxy.sort(sortColumn);
    QItemSelectionModel selection(&proxy);
    const int row = int(column(proxy, keyColumn).indexOf(chosen));
    QVERIFY(row >= 0);
    selection.setCurrentIndex(proxy.index(row, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // This index goes stale as soon as the rows change. Just its column number is used at the end,
    // which is a plain stored value; the row must not be read from it.
    const QModelIndex before = selection.currentIndex();

    // The current index and the selection are separate things that can drift apart, so both are
    // checked: the current row still shows the chosen item, it is selected, and no other row is.
    const auto onChosen = [&] {
        const QModelIndex current = selection.currentIndex();
        return current.isValid() &&
               current.siblingAtColumn(keyColumn).data().toString() == chosen &&
               selection.isRowSelected(current.row()) && selection.selectedRows().size() == 1;
    };
    // The filters in this test keep the chosen item while removing others around it. One that hid
    // the item would take its index away, and with it the current row.
    tables.setFilter({.learnerText = QStringLiteral("student 10")});
    QVERIFY(onChosen());
    tables.setFilter({});
    QVERIFY(onChosen());
    // "d" leaves "student" and "odd", so every second row goes.
    tables.setFilter({.learnerText = QStringLiteral("d")});
    QVERIFY(onChosen());
    // Student 10's run of the 1st goes and the one of the 4th stays, so the learner and the chosen
    // run remain, but with different neighbours and counts.
    tables.setFilter({.from = QDate(2026, 9, 3)});
    QVERIFY(onChosen());
    tables.setFilter({});
    QVERIFY(onChosen());
    // With the filter unchanged, this goes through the update path for changed rows instead of a
    // full new set. The run is wrong in slot 3, so the chosen question's own count changes too.
    tables.append(summaryEntry(QStringLiteral("Bo"), at(5), wrongIn(3)));
    QVERIFY(onChosen());
    QCOMPARE(selection.currentIndex().column(), before.column());
}

// A run appended to a large class: the learner's row changes, the run's row comes, and
// nothing else is announced.
void SummaryModelsTest::anAppendedRunChangesOnlyItsRows()
{
    Tables tables;
    QByteArray many;
    for (int learner = 0; learner < 200; ++learner)
        many += summaryEntry(QStringLiteral("Learner %1").arg(learner), at(1 + learner % 20));
    tables.append(many);
    // The spies are made after the large class is in, so they record the signals of the one append
    // that follows and nothing of the filling.
    QSignalSpy learnersChanged(&tables.learners, &QAbstractItemModel::dataChanged);
    QSignalSpy learnersReset(&tables.learners, &QAbstractItemModel::modelReset);
    QSignalSpy learnersInserted(&tables.learners, &QAbstractItemModel::rowsInserted);
    QSignalSpy runsChanged(&tables.runs, &QAbstractItemModel::dataChanged);
    QSignalSpy runsInserted(&tables.runs, &QAbstractItemModel::rowsInserted);
    QSignalSpy runsReset(&tables.runs, &QAbstractItemModel::modelReset);

    tables.append(summaryEntry(QStringLiteral("Learner 150"), at(25), wrongIn(10)));
    QCOMPARE(learnersReset.size(), 0);
    QCOMPARE(learnersInserted.size(), 0);
    // One signal for a single row: its top and bottom index name the same row, found among 200 by
    // the learner's name.
    QCOMPARE(learnersChanged.size(), 1);
    const auto changed = learnersChanged.first();
    QCOMPARE(changed[0].toModelIndex().row(), changed[1].toModelIndex().row());
    QCOMPARE(changed[0].toModelIndex().data().toString(), QStringLiteral("Learner 150"));
    QCOMPARE(runsReset.size(), 0);
    QCOMPARE(runsChanged.size(), 0);
    QCOMPARE(runsInserted.size(), 1);
    // rowsInserted carries the parent, the first and the last row. With rows 0 to 199 in place,
    // the one new run must be row 200 at both ends.
    QCOMPARE(runsInserted.first()[1].toInt(), 200);
    QCOMPARE(runsInserted.first()[2].toInt(), 200);
}

// The file read again from the start, its second run rewritten and one run more: the rows are
// the file's anew, in one change of layout, and a view's run stays on its run.
void SummaryModelsTest::aFileReadAgainUpdatesTheRunsWhereTheyStand()
{
    Tables tables;
    tables.append(smallClass());
    // One index is held on the source model and one on the proxy, since a view holds the proxy's.
    // The proxy is not sorted here, so its row 3 is the fourth run of the file, Student 10's on
    // the 4th.
    const QPersistentModelIndex first = tables.runs.index(0, RunsModel::Learner);
    const QPersistentModelIndex last = tables.runsShown.index(3, RunsModel::Correct);
    const QString lastRun =
        QModelIndex(last).siblingAtColumn(RunsModel::Completed).data().toString();
    QSignalSpy removed(&tables.runs, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&tables.runs, &QAbstractItemModel::modelReset);
    QSignalSpy laidOut(&tables.runs, &QAbstractItemModel::layoutChanged);

    QByteArray rewritten = smallClass();
    // Built with the same arguments as in smallClass(), so that the bytes match. If they differed,
    // nothing would be replaced and the expected names below would not come out.
    const QByteArray second = summaryEntry(QStringLiteral("student 2"), at(2), wrongIn(30));
    rewritten.replace(second, summaryEntry(QStringLiteral("Ana"), at(2, 10), wrongIn(7)));
    tables.replace(rewritten + summaryEntry(QStringLiteral("Bo"), at(5), wrongIn(3)));
    QCOMPARE(column(tables.runs, RunsModel::Learner),
             texts({"Student 10", "Ana", "Ana", "Student 10", "Bo"}));
    QCOMPARE(column(tables.runs, RunsModel::Completed).at(1), QStringLiteral("2026-09-02 10:00"));
    QCOMPARE(column(tables.runs, RunsModel::Correct), texts({"50", "47", "53", "52", "51"}));
    // Removing and adding rows again, or a reset, would show the same cells but lose a view's
    // current row and selection. That is why the signals are counted as well as the cells
    // compared.
    QCOMPARE(removed.size(), 0);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(laidOut.size(), 1);
    QCOMPARE(first.row(), 0);
    QVERIFY(last.isValid());
    QCOMPARE(QModelIndex(last).siblingAtColumn(RunsModel::Completed).data().toString(), lastRun);
}

// The update path for what changed gives the rows a whole summary gives.
void SummaryModelsTest::updateTakesOnlyTheLearnersThatChanged()
{
    Tables tables;
    tables.append(smallClass());
    SummaryAccumulator accumulator;
    accumulator.addNewRuns(tables.store());
    // A copy, not a reference: the accumulator takes more runs below, and `before` has to keep the
    // state of the first four.
    const ClassSummary before = accumulator.summary(tables.store());
    // A new learner whose name comes first, and a learner who spells their name anew.
    tables.append(summaryEntry(QStringLiteral("Bo"), at(6)) +
                  summaryEntry(QStringLiteral("ana"), at(7), wrongIn(5)) +
                  summaryEntry(QStringLiteral("Aaron"), at(8)));
    accumulator.addNewRuns(tables.store());
    const ClassSummary& after = accumulator.summary(tables.store());
    // `changedLearners` and appendRuns() are meant for a summary that continues the one before, so
    // the rest of the test makes sense only if this holds.
    QVERIFY(after.continues);

    LearnersModel updated;
    QAbstractItemModelTester tester(&updated,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    updated.setLearners(before.learners, before.names);
    QList<LearnerSummary> changed;
    for (const int row : after.changedLearners)
        changed.append(after.learners[row]);
    // Ana's new spelling counts as a change to a known learner, not as a fourth learner, so the
    // table grows by two rows.
    QCOMPARE(changed.size(), 3); // ana, Bo, Aaron
    updated.updateLearners(changed, after.names);
    QCOMPARE(updated.rowCount(), tables.learners.rowCount());
    for (int row = 0; row < updated.rowCount(); ++row) {
        for (int col = 0; col < LearnersModel::ColumnCount; ++col) {
            QCOMPARE(updated.index(row, col).data(), tables.learners.index(row, col).data());
            // The sort keys are compared too, because new names such as Aaron can shift the keys
            // of learners who did not run again, which the shown text would not reveal.
            QCOMPARE(updated.index(row, col).data(SortRole),
                     tables.learners.index(row, col).data(SortRole));
        }
    }

    RunsModel appended;
    QAbstractItemModelTester runsTester(&appended,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The store already holds all seven runs at this point, so the rows have to come from
    // `before`, which knows four. Taking them from the store would show the last three twice after
    // appendRuns().
    appended.setRuns(before, tables.store());
    appended.appendRuns(after, tables.store());
    QCOMPARE(column(appended, RunsModel::Learner), column(tables.runs, RunsModel::Learner));
    QCOMPARE(column(appended, RunsModel::Correct), column(tables.runs, RunsModel::Correct));
    QCOMPARE(column(appended, RunsModel::Learner, SortRole),
             column(tables.runs, RunsModel::Learner, SortRole));
}

void SummaryModelsTest::bandsCountTheLearnersLatestScores()
{
    Tables tables;
    tables.append(smallClass());
    // Latest scores: Student 10 52 of 54 (96 %), student 2 24 (44 %), Ana 53 (98 %).
    QCOMPARE(tables.bands.count(9), 2);
    QCOMPARE(tables.bands.count(4), 1);
    // The fullest band's count, here the two learners in band 9.
    QCOMPARE(tables.bands.most(), 2);
    QCOMPARE(tables.bands.headerData(9, Qt::Vertical, Qt::DisplayRole).toString(),
             QStringLiteral("90\u2013100 %"));
    QSignalSpy bandChanged(&tables.bands, &QAbstractItemModel::dataChanged);
    // With all 54 wrong, Ana's latest score falls from 98 % to 0 %, so she moves from band 9 to
    // band 0 and the total stays at three.
    tables.append(summaryEntry(QStringLiteral("Ana"), at(8), wrongIn(54)));
    QCOMPARE(tables.bands.count(9), 1);
    QCOMPARE(tables.bands.count(0), 1);
    // One signal spans from the band gained to the band left, rows 0 to 9, and the unchanged bands
    // between them are covered as well.
    QCOMPARE(bandChanged.size(), 1);
    QCOMPARE(bandChanged.first()[0].toModelIndex().row(), 0);
    QCOMPARE(bandChanged.first()[1].toModelIndex().row(), 9);
}

void SummaryModelsTest::neverRanAndUnnamedRowsStayOutOfTheBandsAndComeLast_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("order");
    for (const int column :
         {int(LearnersModel::Name), int(LearnersModel::Runs), int(LearnersModel::Latest),
          int(LearnersModel::Best), int(LearnersModel::Average), int(LearnersModel::LastRun)}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            QTest::addRow("column %d, %s", column,
                          order == Qt::AscendingOrder ? "ascending" : "descending")
                << column << order;
    }
}

// The chart counts the learners who ran: neither the runs without a name nor those on the
// class list who never ran (who have no latest score). A learner who never ran shows no
// score and comes after those who ran, before the runs without a name, in every order.
void SummaryModelsTest::neverRanAndUnnamedRowsStayOutOfTheBandsAndComeLast()
{
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, order);
    Tables tables;
    tables.append(summaryEntry(QStringLiteral("Ana"), at(1), wrongIn(18)) + // 36 of 54: 66 %
                  summaryEntry(QString(), at(2), wrongIn(54)));             // no name: 0 %
    // show() knows no class list, so the summary is made here and the rows with the list are set
    // by hand; the bands follow the model all the same.
    const ClassSummary summary = summarize(tables.store(), {});
    tables.learners.setLearners(
        learnersWithClass(summary, ClassList({QStringLiteral("Ana"), QStringLiteral("Zoe")})),
        summary.names);

    QCOMPARE(tables.learners.rowCount(), 3);
    // The sum over the bands shows that neither of the other two rows was counted anywhere. The
    // run without a name would otherwise appear in band 0, and Ana's 36 of 54 belongs in band 6.
    int counted = 0;
    for (int band = 0; band < ScoreBandCount; ++band)
        counted += tables.bands.count(band);
    QCOMPARE(counted, 1);
    QCOMPARE(tables.bands.count(6), 1);

    tables.learnersShown.sort(sortColumn, order);
    // The same list is expected for both directions, so these two rows cannot simply be sorted by
    // a very low or very high value, which would turn round with the order.
    QCOMPARE(column(tables.learnersShown, LearnersModel::Name), texts({"Ana", "Zoe", "(no name)"}));
    // Zoe is taken from row 1, which the comparison above has just confirmed.
    const QModelIndex zoe = tables.learnersShown.index(1, LearnersModel::Runs);
    QCOMPARE(zoe.data().toString(), QStringLiteral("0"));
    for (const int score :
         {int(LearnersModel::Latest), int(LearnersModel::Best), int(LearnersModel::Average)}) {
        QCOMPARE(zoe.siblingAtColumn(score).data().toString(), QStringLiteral("\u2013"));
        QCOMPARE(zoe.siblingAtColumn(score).data(CsvTextRole).toString(), QStringLiteral("\u2013"));
        QVERIFY(!zoe.siblingAtColumn(score).data(Qt::ToolTipRole).isValid());
    }
    QCOMPARE(zoe.siblingAtColumn(LearnersModel::LastRun).data().toString(),
             QStringLiteral("never"));
}

void SummaryModelsTest::sortOrderWordsByColumnKind()
{
    Tables tables;
    // The role gives two texts, the ascending order first. They are asked of the proxies, as a
    // view's header would, so the proxies have to pass them on.
    const auto words = [](const QAbstractItemModel& model, int column) {
        return model.headerData(column, Qt::Horizontal, SortOrderWordsRole).toStringList();
    };
    QCOMPARE(words(tables.learnersShown, LearnersModel::Name), texts({"A to Z", "Z to A"}));
    QCOMPARE(words(tables.learnersShown, LearnersModel::Best),
             texts({"lowest first", "highest first"}));
    QCOMPARE(words(tables.runsShown, RunsModel::Completed),
             texts({"oldest first", "newest first"}));
    QCOMPARE(
        tables.questionsShown.headerData(QuestionsModel::CommonWrong, Qt::Horizontal).toString(),
        QStringLiteral("Common wrong answers"));
}

// Sorted by Times, most first, mix-ups of equal counts stand in mixupBefore() order, whichever
// came first; an appended run moves a pair up in place, and a pair that goes is removed.
void SummaryModelsTest::mixupsSortByTimesInOneOrderAndKeepTheirRows()
{
    MixupsModel model;
    SummarySortProxy shown(&model);
    const QAbstractItemModelTester modelTester(
        &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QAbstractItemModelTester shownTester(
        &shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
    shown.sort(MixupsModel::Times, Qt::DescendingOrder);
    // Bit n of `slots` stands for question n + 1: bit 30 shows as Q31 and bit 8 as Q9. The mask
    // needs 64 bits, since bit 35 is used below. Since `slots` is also a Qt keyword macro, this
    // compiles only with Qt's keywords turned off, and the class above has to keep using Q_SLOTS.
    const auto mixup = [](const char* right, const char* written, int count, int runs,
                          quint64 slots) {
        return Mixup{.words = {QString::fromLatin1(right), QString::fromLatin1(written)},
                     .count = count,
                     .runs = runs,
                     .learners = 1,
                     .slots = slots};
    };
    // All three pairs have a count of 2, so sorting by Times leaves their order open and
    // mixupBefore() has to settle it.
    QList<Mixup> mixups{mixup("KNEW", "NEW", 2, 2, 1ull << 30), mixup("BUY", "BY", 2, 1, 1ull << 8),
                        mixup("FOR", "FOUR", 2, 1, 1ull << 8)};
    std::sort(mixups.begin(), mixups.end(), mixupBefore);
    model.setMixups(mixups);
    QCOMPARE(column(shown, MixupsModel::Written), texts({"NEW", "BY", "FOUR"}));
    QCOMPARE(column(shown, MixupsModel::Questions), texts({"Q31", "Q9", "Q9"}));

    // After the sort above, FOUR is the third row of the source model, and this index is held on
    // it to see whether it stays with the pair.
    const QPersistentModelIndex four = model.index(2, MixupsModel::Written);
    // The new list does three things at once: FOUR rises to 5 and gains question 4, BY disappears,
    // and YOUR is new.
    mixups = {mixup("FOR", "FOUR", 5, 3, (1ull << 8) | (1ull << 3)),
              mixup("KNEW", "NEW", 2, 2, 1ull << 30), mixup("YOU'RE", "YOUR", 1, 1, 1ull << 35)};
    model.setMixups(mixups);
    QCOMPARE(column(shown, MixupsModel::Written), texts({"FOUR", "NEW", "YOUR"}));
    QCOMPARE(column(shown, MixupsModel::Questions), texts({"Q4, Q9", "Q31", "Q36"}));
    QVERIFY(four.isValid());
    QCOMPARE(four.data().toString(), QStringLiteral("FOUR"));
    // The held index gives the row from here on, because the pair need not be in row 2 any more.
    QCOMPARE(model.index(four.row(), MixupsModel::RightWord).data(Qt::AccessibleTextRole),
             QStringLiteral("writes 'four' for 'for' (5 times)"));
    QCOMPARE(model.questionsOf(four.row()), (QList<int>{4, 9}));
}

// Below 0 a discrimination has its own words and mark, apart from one near 0.
void SummaryModelsTest::questionsShowFacilityAndTheWordsOfTheirDiscrimination()
{
    QuestionsModel model;
    std::array<QuestionSummary, drill::SlotCount> questions{};
    // Array place and row are both one less than the slot, so slot 20 is row 19 below.
    for (int slot = 1; slot <= drill::SlotCount; ++slot)
        questions[std::size_t(slot - 1)] = {.slot = slot, .wrong = slot == 20 ? 101 : 0};
    // With 101 wrong in 152 runs, 51 are right, which is 33.6 % and shows as 34 %. The questions
    // without a wrong answer show 100 %.
    model.setQuestions(questions, 152);
    // The other entries stay empty, which means no index for that question and is different from
    // an index of 0.
    std::array<std::optional<double>, drill::SlotCount> indices{};
    indices[19] = -0.19;
    indices[0] = 0.05;
    indices[1] = 0.45;
    model.setDiscrimination(indices);
    QCOMPARE(model.index(19, QuestionsModel::Facility).data().toString(), QStringLiteral("34 %"));
    QCOMPARE(model.index(0, QuestionsModel::Facility).data().toString(), QStringLiteral("100 %"));
    const auto said = [&model](int row) {
        return model.index(row, QuestionsModel::Discrimination).data(Qt::AccessibleTextRole);
    };
    QCOMPARE(said(19), QStringLiteral("-0.19, weaker learners get it right more often than "
                                      "stronger ones: check the question and its key"));
    QCOMPARE(said(0), QStringLiteral("0.05, does not separate strong from weak learners"));
    QCOMPARE(said(1), QStringLiteral("0.45"));
    const auto tip = [&model](int row) {
        return model.index(row, QuestionsModel::Discrimination).data(Qt::ToolTipRole).toString();
    };
    QVERIFY(!tip(19).contains(QStringLiteral("about as often")));
    QVERIFY(tip(0).contains(QStringLiteral("about as often")));
    const auto mark = [&model](int row) {
        return model.index(row, QuestionsModel::Discrimination).data(Qt::DecorationRole);
    };
    // A mark appears for the negative index and the one near zero, while 0.45 separates the
    // learners well enough to need none.
    QVERIFY(mark(19).isValid() && mark(0).isValid() && !mark(1).isValid());
    // Copies of one icon share their cache key, so unequal keys show that the two cases do not use
    // the same icon.
    QVERIFY(mark(19).value<QIcon>().cacheKey() != mark(0).value<QIcon>().cacheKey());
}

// Creates the application object before the tests run, which the icons and the models' events
// need. The macro may stand before the last test's definition, since the class is already complete
// here.
QTEST_MAIN(SummaryModelsTest)
// A learner's runs, a small row each: what they show, what the learner's view takes from
// them, and the sort by completion, which keeps runs of the same second in file order.
void SummaryModelsTest::learnerRunsShowEachRunAndSortByCompletion()
{
    Tables tables;
    // This run ends in the same second as the fourth one and has all answers wrong, so the two can
    // be told apart by their score alone. Its place in the store is 4.
    tables.append(smallClass() + summaryEntry(QStringLiteral("Student 10"), at(4), wrongIn(54)));
    LearnerRunsModel runs;
    QSortFilterProxyModel shown;
    // A plain Qt proxy sorts by the display text unless told otherwise, so the model's own sort
    // role has to be set here.
    shown.setSortRole(LearnerRunsModel::SortRole);
    shown.setSourceModel(&runs);
    QAbstractItemModelTester runsTester(&runs,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester shownTester(&shown,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The numbers are places in the store, those of Student 10's three runs; the model does not
    // look for the learner itself.
    runs.setRuns(tables.store(), {0, 3, 4});
    QCOMPARE(
        runs.headerData(LearnerRunsModel::PercentRight, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("% right"));
    QCOMPARE(column(runs, LearnerRunsModel::Completed),
             texts({"2026-09-01 09:00", "2026-09-04 09:00", "2026-09-04 09:00"}));
    QCOMPARE(column(runs, LearnerRunsModel::Correct), texts({"50", "52", "0"}));
    QCOMPARE(column(runs, LearnerRunsModel::Wrong), texts({"4", "2", "54"}));
    QCOMPARE(column(runs, LearnerRunsModel::PercentRight), texts({"93", "96", "0"}));
    QCOMPARE(column(runs, LearnerRunsModel::Wrong, LearnerRunsModel::StoreRunRole),
             texts({"0", "3", "4"}));
    shown.sort(LearnerRunsModel::Completed, Qt::DescendingOrder);
    // The two runs of the same second change places with the direction: run 4 now stands before
    // run 3. The sort key therefore has to rank them by their place in the file as well as by the
    // time.
    QCOMPARE(column(shown, LearnerRunsModel::Correct), texts({"0", "52", "50"}));
    // The place counts within this learner's runs, so the last one is 2 here although its place in
    // the store is 4.
    QCOMPARE(column(shown, LearnerRunsModel::Completed, LearnerRunsModel::PlaceRole),
             texts({"2", "1", "0"}));
    shown.sort(LearnerRunsModel::PercentRight, Qt::AscendingOrder);
    QCOMPARE(column(shown, LearnerRunsModel::PercentRight), texts({"0", "93", "96"}));

    // A new set replaces the old rows while the proxy is sorted: what remains is student 2's one
    // run, with 24 right.
    runs.setRuns(tables.store(), {1});
    QCOMPARE(column(shown, LearnerRunsModel::Correct), texts({"24"}));
}

#include "tst_summarymodels.moc"
