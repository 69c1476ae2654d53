// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/classsummarywindow.h"

#include "drill/core/resultsformat.h"
#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/offthread.h"
#include "runtime/forms/services.h"
#include "summary/core/answerscsv.h"
#include "summary/core/classstanding.h"
#include "summary/core/entryproblems.h"
#include "summary/core/exportfile.h"
#include "summary/core/namematch.h"
#include "summary/core/runanswers.h"
#include "summary/core/stoppedlearners.h"
#include "summary/core/summarydetail.h"
#include "summary/screens/chartpicture.h"
#include "summary/screens/classlistview.h"
#include "summary/screens/daybox.h"
#include "summary/screens/learnersmodel.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/leaststretch.h"
#include "summary/screens/mixupschart.h"
#include "summary/screens/mixupsmodel.h"
#include "summary/screens/questionsmodel.h"
#include "summary/screens/questionview.h"
#include "summary/screens/runsmodel.h"
#include "summary/screens/scorebandsmodel.h"
#include "summary/screens/summarycharts.h"
#include "summary/screens/summaryexports.h"
#include "summary/screens/tablespeech.h"
#include "summary/screens/viewtabs.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace summary {

namespace {

constexpr int ColumnFitRows = 100;
// Learners named in the needs-help line; the rest are counted. A district's thousands of
// names would be unreadable there, and laying them out would stall the window at every
// change (the Learners table marks each of them).
constexpr int NeedsHelpNames = 50;
// Names of learners not on the class list named at most, each with the list's name it is near.
constexpr int NotOnListNames = 20;
// The room a learner's name keeps in a narrow window, in characters.
constexpr int NameCharacters = 16;
// Learners named in the Stopped line, as in the needs-help line.
constexpr int StoppedNames = NeedsHelpNames;
// The mix-ups chart's least size, in lines and characters of text: its title, its axis and
// ten bars, each with its words beside it (a label taller than its bar's room shows as "…").
constexpr int MixupsChartLines = 17;
constexpr int MixupsChartCharacters = 50;

// The Questions table with the legend of its marks below it, in the words the marks stand for.
QWidget* questionsPage(QTableView* table, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table, 1);
    auto* legend = new QHBoxLayout;
    const int iconSize = table->style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const ItemQuality quality : {ItemQuality::DoesNotSeparate, ItemQuality::Reversed}) {
        auto* icon = new QLabel(page);
        icon->setPixmap(itemQualityIcon(quality).pixmap(iconSize, iconSize));
        auto* words = new QLabel(itemQualityLegend(quality), page);
        words->setTextFormat(Qt::PlainText);
        words->setWordWrap(true); // the window narrower than the two legends at any scale
        words->setObjectName(quality == ItemQuality::Reversed ? QStringLiteral("reversedLegend")
                                                              : QStringLiteral("lowLegend"));
        legend->addWidget(icon);
        legend->addWidget(words, 1);
        legend->addSpacing(iconSize);
    }
    legend->addStretch(1);
    layout->addLayout(legend);
    return page;
}

// A table showing `model` sorted by a proxy of its own.
QTableView* summaryTable(const QString& name, SummaryTableModel* model, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setModel(new SummarySortProxy(model, table));
    table->setSortingEnabled(true);
    table->sortByColumn(0, Qt::AscendingOrder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // Columns fit the rows in view and a hundred more, not a whole district's (fitColumns()).
    table->horizontalHeader()->setResizeContentsPrecision(ColumnFitRows);
    sayCurrentCellOnFocus(table);
    return table;
}

// The columns that do not stretch as wide as their texts; those that stretch share the rest.
void fitToRows(QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->sectionResizeMode(column) != QHeaderView::Stretch)
            table->resizeColumnToContents(column);
    }
}

// The column and order a table is sorted by, as its header shows them (the Runs table's
// proxy sorts only while in view).
std::pair<int, Qt::SortOrder> shownSort(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    return {header->sortIndicatorSection(), header->sortIndicatorOrder()};
}

// The class list's lines and what goes with them, as a summary and a list give them.
struct StandingFound
{
    QStringList lines;
    QList<NotOnList> nearMatches; // named on the lines, with a list name they are near
    QSet<QString> notOnList;      // the keys of the learners not on the list
};

StandingFound standingOf(const SummarySnapshot& snapshot, const ClassListRead& list, int threshold)
{
    StandingFound found;
    const ResultsStore& store = *snapshot.store;
    const ClassStanding standing = classStanding(store, *snapshot.summary, &list.list, threshold);
    found.lines = standingLines(standing);
    if (list.status == ClassListRead::Status::Unreadable)
        found.lines.prepend(QStringLiteral("The class list %1 could not be read: %2")
                                .arg(QLatin1String(ClassListFileName), list.reason));
    int more = 0;
    const QList<NotOnList> notOnTheList =
        notOnList(store, standing, list.list, NotOnListNames, &more);
    if (!notOnTheList.isEmpty())
        found.lines.append(notOnListLine(notOnTheList, more));
    for (const NotOnList& name : notOnTheList) {
        if (!name.nearest.isNull())
            found.nearMatches.append(name);
    }
    for (std::size_t learner = 0; learner < standing.notOnList.size(); ++learner) {
        if (standing.notOnList[learner])
            found.notOnList.insert(store.learners()[qsizetype(learner)].key);
    }
    return found;
}

} // namespace

struct ClassSummaryWindow::PreparedRows
{
    ClassList classList; // the list the learners' rows were made with
    LearnersModel::Prepared learners;
    RunsModel::Prepared runs;
};

ClassSummaryWindow::ClassSummaryWindow(runtime::Services& services, runtime::PinnedFolder folder,
                                       QString fileName, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_reader(new SummaryReader(std::move(folder), std::move(fileName), this)),
      m_exports(new SummaryExports(services, this)), m_worker(new runtime::OffThread(this)),
      m_stoppedWork(this), m_standingWork(this)
{
    setObjectName(QStringLiteral("ClassSummary"));
    setWindowTitle(classSummaryCaption());
    setAccessibleName(classSummaryCaption());
    m_reader->setObjectName(QStringLiteral("summaryReader"));
    buildControls();

    connect(m_reader, &SummaryReader::summaryChanged, this, &ClassSummaryWindow::showSummary);
    connect(m_reader, &SummaryReader::readFailed, this, &ClassSummaryWindow::showProblem);
    connect(m_reader, &SummaryReader::classListChanged, this, [this](const ClassListRead& list) {
        m_classList = list;
        showStanding(true);
        // The view shows the list as saved; the teacher's edits are never replaced otherwise.
        if (m_classListView && std::exchange(m_classListSaved, false))
            m_classListView->showList(m_classList);
    });
    connect(m_reader, &SummaryReader::keptRunsChanged, this, [this] {
        if (!m_showingProblem)
            showSummaryLine();
    });
    connect(m_reader, &SummaryReader::progressChanged, this, [this](int permille) {
        m_refresh->setEnabled(false);
        m_progress->setRange(0, 1000);
        m_progress->setValue(permille);
        m_progress->setVisible(true);
    });
    connect(m_reader, &SummaryReader::readEnded, this, [this] {
        m_progress->setVisible(false);
        m_refresh->setEnabled(true);
    });
}

ClassSummaryWindow::~ClassSummaryWindow() = default;

void ClassSummaryWindow::buildControls()
{
    m_summaryLine = new QLabel(this);
    m_summaryLine->setObjectName(QStringLiteral("summaryLine"));
    m_summaryLine->setWordWrap(true);
    m_summaryLine->setTextFormat(Qt::PlainText);
    m_summaryLine->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    QFont lineFont = m_summaryLine->font();
    lineFont.setBold(true);
    m_summaryLine->setFont(lineFont);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("readProgress"));
    m_progress->setAccessibleName(QStringLiteral("Reading the results file"));
    m_progress->setVisible(false);

    m_from = new DayBox(this);
    m_to = new DayBox(this);
    m_dayRefused = new QLabel(DayBox::refusedWords(), this);
    m_dayRefused->setObjectName(QStringLiteral("dayRefused"));
    m_dayRefused->setVisible(false);
    for (DayBox* box : {m_from, m_to}) {
        box->setDay(QDate::currentDate());
        connect(box, &DayBox::dayChosen, this, [this] {
            m_datesFollowData = false;
            filterChanged();
        });
        connect(box, &DayBox::refusedChanged, this,
                [this] { m_dayRefused->setVisible(m_from->isRefused() || m_to->isRefused()); });
    }
    m_from->setObjectName(QStringLiteral("fromDay"));
    m_to->setObjectName(QStringLiteral("toDay"));
    auto* fromLabel = new QLabel(QStringLiteral("Fro&m"), this);
    fromLabel->setBuddy(m_from);
    auto* toLabel = new QLabel(QStringLiteral("&To"), this);
    toLabel->setBuddy(m_to);
    toLabel->setMinimumWidth(toLabel->fontMetrics().horizontalAdvance(QStringLiteral("To ")));
    auto* allDays = new QPushButton(QStringLiteral("&All days"), this);
    allDays->setObjectName(QStringLiteral("allDays"));
    connect(allDays, &QPushButton::clicked, this, [this] {
        m_datesFollowData = true;
        filterChanged();
    });

    m_learnerFilter = new QLineEdit(this);
    m_learnerFilter->setObjectName(QStringLiteral("learnerFilter"));
    m_learnerFilter->setClearButtonEnabled(true);
    m_learnerFilter->setPlaceholderText(QStringLiteral("any learner"));
    // A box whose caret never moved tells a screen reader of a caret move as it first takes
    // the focus, just before the focus itself, and the reader then leaves the box unsaid.
    m_learnerFilter->home(false);
    m_learnerFilter->setMinimumWidth(m_learnerFilter->fontMetrics().averageCharWidth() * 16);
    auto* learnerLabel = new QLabel(QStringLiteral("Learner &name"), this);
    learnerLabel->setBuddy(m_learnerFilter);
    connect(m_learnerFilter, &QLineEdit::textChanged, this, &ClassSummaryWindow::filterChanged);

    m_threshold = new QSpinBox(this);
    m_threshold->setObjectName(QStringLiteral("needsHelpBelow"));
    m_threshold->setRange(0, 100);
    m_threshold->setValue(DefaultThresholdPercent);
    m_threshold->setSuffix(QStringLiteral(" %"));
    auto* thresholdLabel = new QLabel(QStringLiteral("Needs help &below"), this);
    thresholdLabel->setBuddy(m_threshold);
    connect(m_threshold, &QSpinBox::valueChanged, this, &ClassSummaryWindow::thresholdChanged);
    m_stoppedDays = new QSpinBox(this);
    m_stoppedDays->setObjectName(QStringLiteral("stoppedDays"));
    m_stoppedDays->setRange(1, 366);
    m_stoppedDays->setValue(DefaultStoppedDays);
    m_stoppedDays->setSuffix(QStringLiteral(" days"));
    auto* stoppedLabel = new QLabel(QStringLiteral("Stopped: no run in"), this);
    stoppedLabel->setBuddy(m_stoppedDays);
    connect(m_stoppedDays, &QSpinBox::valueChanged, this, &ClassSummaryWindow::findStopped);
    // A window left open overnight counts back from the new day.
    auto* dayWatch = new QTimer(this);
    connect(dayWatch, &QTimer::timeout, this, [this] {
        if (m_services.clock().now().date() != m_stoppedOn)
            findStopped();
    });
    dayWatch->start(std::chrono::minutes(1));

    m_sortBy = new QComboBox(this);
    m_sortBy->setObjectName(QStringLiteral("sortBy"));
    // As wide as its longest choice ("Wrong %, highest first"), whichever tab is shown.
    m_sortBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* sortLabel = new QLabel(QStringLiteral("S&ort by"), this);
    sortLabel->setBuddy(m_sortBy);
    connect(m_sortBy, &QComboBox::activated, this, &ClassSummaryWindow::sortChoiceChanged);
    // A screen reader finds a closed box's choice among the selected items of its list, which
    // Qt selects only while the list is open: the choice is said as the box's description when
    // it takes the focus. Its list open (Alt+Down), the choice in it is said, as a table's row.
    connect(m_sortBy, &QComboBox::currentTextChanged, m_sortBy, &QWidget::setAccessibleDescription);
    sayCurrentCellOnFocus(m_sortBy->view());

    m_learners = new LearnersModel(this);
    m_questions = new QuestionsModel(this);
    m_runs = new RunsModel(this);
    m_learnersTable = summaryTable(QStringLiteral("Learners"), m_learners, this);
    m_questionsTable = summaryTable(QStringLiteral("Questions"), m_questions, this);
    m_runsTable = summaryTable(QStringLiteral("Runs"), m_runs, this);
    m_mixups = new MixupsModel(this);
    m_mixupsTable = summaryTable(QStringLiteral("Mix-ups"), m_mixups, this);
    m_mixupsTable->sortByColumn(MixupsModel::Times, Qt::DescendingOrder);
    m_mixupsTable->horizontalHeader()->setSectionResizeMode(MixupsModel::Questions,
                                                            QHeaderView::Stretch);
    // The texts take the room a wide window gives; the numbers keep the width they need.
    m_questionsTable->setWordWrap(false);
    for (const int column : {int(QuestionsModel::Sentence), int(QuestionsModel::CommonWrong)})
        m_questionsTable->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    m_learnersTable->horizontalHeader()->setSectionResizeMode(LearnersModel::Name,
                                                              QHeaderView::Stretch);
    m_runsTable->horizontalHeader()->setSectionResizeMode(RunsModel::Learner, QHeaderView::Stretch);
    new LeastStretch(m_learnersTable, LearnersModel::Name, NameCharacters);
    new LeastStretch(m_runsTable, RunsModel::Learner, NameCharacters);
    m_bands = new ScoreBandsModel(*m_learners, this);
    m_charts = new SummaryCharts(*m_bands, *m_questions, this);
    for (QTableView* table : {m_learnersTable, m_questionsTable, m_runsTable, m_mixupsTable})
        connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                &ClassSummaryWindow::sortIndicatorChanged);
    // Enter (or a double click) on a row opens its learner's or its question's view.
    const auto sourceRow = [](QTableView* table, const QModelIndex& index) {
        return static_cast<QSortFilterProxyModel*>(table->model())->mapToSource(index).row();
    };
    connect(m_learnersTable, &QAbstractItemView::activated, this,
            [this, sourceRow](const QModelIndex& index) {
                const LearnerSummary& learner =
                    m_learners->learner(sourceRow(m_learnersTable, index));
                openLearner(learner.key, learner.name, -1);
            });
    // The tables show the snapshot the window holds: a run's row names a run of its store.
    connect(m_runsTable, &QAbstractItemView::activated, this,
            [this, sourceRow](const QModelIndex& index) {
                const int run = m_runs->storeIndex(sourceRow(m_runsTable, index));
                const ResultsStore& store = *m_snapshot.store;
                const Learner& learner = store.learners()[store.runs()[std::size_t(run)].learner];
                openLearner(learner.key, learnerNameText(learner.latestName), run);
            });
    connect(m_questionsTable, &QAbstractItemView::activated, this,
            [this, sourceRow](const QModelIndex& index) {
                openQuestion(sourceRow(m_questionsTable, index) + 1);
            });
    // A mix-up opens the first question it was written in; its row names them all.
    connect(m_mixupsTable, &QAbstractItemView::activated, this,
            [this, sourceRow](const QModelIndex& index) {
                const QList<int> questions = m_mixups->questionsOf(sourceRow(m_mixupsTable, index));
                if (!questions.isEmpty())
                    openQuestion(questions.front());
            });

    m_mixupsChart = new MixupsChart(this);
    m_mixupsChart->setMinimumSize(fontMetrics().averageCharWidth() * MixupsChartCharacters,
                                  fontMetrics().height() * MixupsChartLines);
    // Beside the table, the chart has the tab's height for its ten bars.
    auto* mixupsPage = new QSplitter(Qt::Horizontal, this);
    mixupsPage->setObjectName(QStringLiteral("mixupsPage"));
    mixupsPage->setChildrenCollapsible(false);
    mixupsPage->addWidget(m_mixupsTable);
    mixupsPage->addWidget(m_mixupsChart);
    mixupsPage->setSizes({3000, 2000}); // shares of the width, whatever it is
    mixupsPage->setFocusProxy(m_mixupsTable);

    m_needsHelpLine = new QLabel(this);
    m_needsHelpLine->setObjectName(QStringLiteral("needsHelpLine"));
    m_needsHelpLine->setWordWrap(true);
    m_needsHelpLine->setTextFormat(Qt::PlainText);
    m_standingLine = new QLabel(this);
    m_standingLine->setObjectName(QStringLiteral("classListLine"));
    m_standingLine->setWordWrap(true);
    m_standingLine->setTextFormat(Qt::PlainText);
    m_standingLine->setVisible(false);
    m_stoppedLine = new QLabel(this);
    m_stoppedLine->setObjectName(QStringLiteral("stoppedLine"));
    m_stoppedLine->setWordWrap(true);
    m_stoppedLine->setTextFormat(Qt::PlainText);
    m_tieNames = new QPushButton(QStringLiteral("Tie names\u2026"), this);
    m_tieNames->setObjectName(QStringLiteral("tieNames"));
    m_tieNames->setToolTip(
        QStringLiteral("Ties each name typed in runs to the class list's name it is near, as "
                       "you answer"));
    m_tieNames->setVisible(false);
    connect(m_tieNames, &QPushButton::clicked, this, &ClassSummaryWindow::tieNames);
    // On a row not on the class list, its context menu (the Menu key, a right click) ties it.
    m_tieLearner = new QAction(QStringLiteral("Tie to a name on the class list\u2026"), this);
    m_tieLearner->setObjectName(QStringLiteral("tieLearner"));
    m_tieLearner->setEnabled(false);
    m_learnersTable->addAction(m_tieLearner);
    m_learnersTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_tieLearner, &QAction::triggered, this, &ClassSummaryWindow::tieCurrentLearner);
    connect(m_learnersTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_tieLearner->setEnabled(learnerNotOnList() != nullptr); });
    auto* learnersPage = new QWidget(this);
    auto* learnersLayout = new QVBoxLayout(learnersPage);
    learnersLayout->addWidget(m_needsHelpLine);
    // The Stopped line's setting on a row of its own above it, so that the line's names
    // never run on beside the setting's words.
    auto* stopped = new QHBoxLayout;
    stopped->addWidget(stoppedLabel);
    stopped->addWidget(m_stoppedDays);
    stopped->addStretch(1);
    learnersLayout->addLayout(stopped);
    learnersLayout->addWidget(m_stoppedLine);
    auto* standing = new QHBoxLayout;
    standing->addWidget(m_standingLine, 1);
    standing->addWidget(m_tieNames, 0, Qt::AlignTop);
    learnersLayout->addLayout(standing);
    learnersLayout->addWidget(m_learnersTable, 1);
    // The tab's key takes the focus to the table, past the Stopped setting above it.
    learnersPage->setFocusProxy(m_learnersTable);

    m_tabs = new ViewTabs(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(learnersPage, QStringLiteral("&Learners"));
    m_tabs->addTab(questionsPage(m_questionsTable, this), QStringLiteral("&Questions"));
    m_tabs->addTab(m_runsTable, QStringLiteral("&Runs"));
    m_tabs->addTab(m_charts, QStringLiteral("C&harts"));
    m_tabs->addTab(mixupsPage, QStringLiteral("Mi&x-ups"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &ClassSummaryWindow::tabChanged);

    m_exportCsv = new QPushButton(QStringLiteral("&Export CSV\u2026"), this);
    m_exportCsv->setObjectName(QStringLiteral("exportCsv"));
    auto* exportAnswers = new QPushButton(QStringLiteral("Export ans&wers CSV\u2026"), this);
    exportAnswers->setObjectName(QStringLiteral("exportAnswersCsv"));
    connect(exportAnswers, &QPushButton::clicked, this, &ClassSummaryWindow::exportAnswersCsv);
    auto* classList = new QPushButton(QStringLiteral("Cla&ss list\u2026"), this);
    classList->setObjectName(QStringLiteral("classList"));
    connect(classList, &QPushButton::clicked, this, &ClassSummaryWindow::openClassList);
    m_problemsButton =
        new QPushButton(QStringLiteral("Wh&y entries could not be read\u2026"), this);
    m_problemsButton->setObjectName(QStringLiteral("unreadableEntries"));
    m_problemsButton->setVisible(false);
    connect(m_problemsButton, &QPushButton::clicked, this, &ClassSummaryWindow::openProblems);
    m_print = new QPushButton(QStringLiteral("&Print\u2026"), this);
    m_print->setObjectName(QStringLiteral("print"));
    m_refresh = new QPushButton(QStringLiteral("Re&fresh"), this);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(m_exportCsv, &QPushButton::clicked, this, &ClassSummaryWindow::exportCsv);
    connect(m_print, &QPushButton::clicked, this, &ClassSummaryWindow::print);
    connect(m_refresh, &QPushButton::clicked, this, &ClassSummaryWindow::refresh);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, &ClassSummaryWindow::refresh);
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Ctrl+Tab moves between the tabs from anywhere in the window, not only inside them.
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(nextTab, &QShortcut::activated, this, [this] { m_tabs->moveBy(1); });
    auto* previousTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previousTab, &QShortcut::activated, this, [this] { m_tabs->moveBy(-1); });

    // Two short rows rather than one long one, so the window fits a small or scaled screen.
    auto* days = new QHBoxLayout;
    days->addWidget(fromLabel);
    days->addWidget(m_from);
    days->addSpacing(8);
    days->addWidget(toLabel);
    days->addWidget(m_to);
    days->addWidget(allDays);
    days->addWidget(m_dayRefused);
    days->addStretch(1);
    auto* learners = new QHBoxLayout;
    learners->addWidget(learnerLabel);
    learners->addWidget(m_learnerFilter, 1);
    learners->addSpacing(12);
    learners->addWidget(thresholdLabel);
    learners->addWidget(m_threshold);
    auto* filters = new QVBoxLayout;
    filters->addLayout(days);
    filters->addLayout(learners);

    // Two rows of buttons, like the filters, so the window fits a small or scaled screen.
    auto* sorting = new QHBoxLayout;
    sorting->addWidget(sortLabel);
    sorting->addWidget(m_sortBy);
    sorting->addStretch(1);
    sorting->addWidget(m_refresh);
    sorting->addWidget(close);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_exportCsv);
    actions->addWidget(exportAnswers);
    actions->addWidget(m_print);
    actions->addWidget(classList);
    actions->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addLayout(actions);
    buttons->addLayout(sorting);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_summaryLine, 1);
    top->addWidget(m_problemsButton);
    layout->addLayout(top);
    layout->addWidget(m_progress);
    layout->addLayout(filters);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // Tab goes as the eye reads: the filters, the tabs and the page shown, then the buttons.
    const QList<QWidget*> tabOrder{m_problemsButton,
                                   m_from,
                                   m_to,
                                   allDays,
                                   m_learnerFilter,
                                   m_threshold,
                                   m_tabs,
                                   m_stoppedDays,
                                   m_tieNames,
                                   m_learnersTable,
                                   m_questionsTable,
                                   m_runsTable,
                                   m_charts->bandsChart(),
                                   m_charts->questionsChart(),
                                   m_mixupsTable,
                                   m_mixupsChart,
                                   m_exportCsv,
                                   exportAnswers,
                                   m_print,
                                   classList,
                                   m_sortBy,
                                   m_refresh,
                                   close};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    tabChanged();
}

void ClassSummaryWindow::open()
{
    const bool first = !m_opened;
    if (first) {
        // No larger than the screen it opens on, whatever the scale.
        QSize size(900, 640);
        if (const QScreen* screen = this->screen()) {
            const QRect room = screen->availableGeometry();
            size = size.boundedTo(room.size() * 0.9);
            move(room.center() - QPoint(size.width() / 2, size.height() / 2));
        }
        resize(size);
    }
    show();
    raise();
    activateWindow();
    if (first) {
        m_opened = true;
        m_tabs->setFocus();
        m_reader->follow();
    }
}

void ClassSummaryWindow::refresh()
{
    m_reader->refresh();
}

void ClassSummaryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        m_reader->follow();
}

void ClassSummaryWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_reader->pause();
}

// Summaries come in order. A large one shown whole has its rows made on a worker first (a
// district's take tens of milliseconds); those that come meanwhile wait their turn.
void ClassSummaryWindow::showSummary(const SummarySnapshot& snapshot)
{
    if (m_preparing) {
        m_waitingSummaries.push_back(snapshot);
        return;
    }
    const bool continues =
        snapshot.summary->continues && snapshot.storeGeneration == m_snapshot.storeGeneration;
    const ClassSummary& summary = *snapshot.summary;
    if (continues || qsizetype(summary.learners.size()) + qsizetype(summary.runs.size()) <=
                         m_rowsMadeHereAtMost) {
        applySummary(snapshot, nullptr);
        return;
    }
    m_preparing = true;
    auto prepared = std::make_shared<PreparedRows>();
    m_worker->run(
        [prepared, snapshot, list = m_classList.list, learnersSort = shownSort(m_learnersTable),
         runsSort = shownSort(m_runsTable)] {
            prepared->classList = list;
            prepared->learners = LearnersModel::prepare(learnersWithClass(*snapshot.summary, list),
                                                        snapshot.summary->names, learnersSort.first,
                                                        learnersSort.second);
            prepared->runs = RunsModel::prepare(*snapshot.summary, *snapshot.store, runsSort.first,
                                                runsSort.second);
        },
        [this, prepared, snapshot] {
            m_preparing = false;
            applySummary(snapshot, prepared.get());
            for (const SummarySnapshot& next : std::exchange(m_waitingSummaries, {}))
                showSummary(next);
        });
}

void ClassSummaryWindow::setRowsMadeHereAtMost(qsizetype rows)
{
    m_rowsMadeHereAtMost = rows;
}

void ClassSummaryWindow::applySummary(const SummarySnapshot& snapshot, PreparedRows* prepared)
{
    // A summary that continues the one shown adds to it; any other is shown whole.
    const bool continues =
        snapshot.summary->continues && snapshot.storeGeneration == m_snapshot.storeGeneration;
    // Freed once the tables have let go of their old rows too.
    SummarySnapshot shownBefore = std::exchange(m_snapshot, snapshot);
    const ClassSummary& summary = *m_snapshot.summary;
    const ResultsStore& store = *m_snapshot.store;
    if (continues) {
        // Entries appended to the file: only their learners and runs change.
        QList<LearnerSummary> changed;
        changed.reserve(qsizetype(summary.changedLearners.size()));
        for (const int row : summary.changedLearners)
            changed.append(summary.learners[row]);
        m_learners->updateLearners(changed, summary.names);
    } else if (prepared && prepared->classList == m_classList.list) {
        m_learners->setLearners(std::move(prepared->learners));
    } else {
        m_learners->setLearners(learnersWithClass(summary, m_classList.list), summary.names);
    }
    if (continues)
        m_runs->appendRuns(summary, store);
    else if (prepared)
        m_runs->setRuns(summary, std::move(prepared->runs));
    else
        m_runs->setRuns(summary, store);
    m_questions->setQuestions(summary.questions, summary.runCount);
    m_questions->setDiscrimination(summary.discrimination);
    m_mixups->setMixups(summary.mixups);
    m_mixupsChart->setMixups(summary.mixups);
    fitColumns(!continues);
    m_problemsButton->setVisible(m_snapshot.unreadableEntries > 0);
    showSummaryLine();
    thresholdChanged();
    updateViews();
    if (m_datesFollowData && summary.runCount > 0) {
        m_from->setDay(summary.firstRun.date());
        m_to->setDay(summary.lastRun.date());
    }
    releaseOnAWorker(std::move(shownBefore), !continues);
}

void ClassSummaryWindow::showSummaryLine()
{
    m_showingProblem = false;
    m_summaryLine->setText(summaryLine(*m_snapshot.summary, m_snapshot.unreadableEntries) +
                           keptRunsNote(m_reader->keptRuns(), m_reader->fileName()));
    m_summaryLine->setAccessibleName(m_summaryLine->text());
    describeWindow();
}

// What a screen reader says as the window comes up, after its title: the lines above the
// tables, which the focus (on the tabs) never passes.
void ClassSummaryWindow::describeWindow()
{
    QStringList lines{m_summaryLine->text(), m_needsHelpLine->text()};
    // Who stopped is said when someone has; that nobody has is left to the page.
    if (m_anyoneStopped)
        lines.append(m_stoppedLine->text());
    if (!m_standingLine->isHidden())
        lines.append(m_standingLine->accessibleName());
    lines.removeAll(QString());
    for (QString& line : lines) {
        if (!line.endsWith(u'.'))
            line += u'.';
    }
    setAccessibleDescription(lines.join(u' '));
}

void ClassSummaryWindow::setKeptRunsCounter(SummaryReader::KeptRunsCounter counter)
{
    m_reader->setKeptRunsCounter(std::move(counter));
}

// The tables keep what they held (or what came with the words); the line says why.
void ClassSummaryWindow::showProblem(const QString& words)
{
    m_showingProblem = true;
    m_summaryLine->setText(words);
    m_summaryLine->setAccessibleName(words);
    describeWindow();
}

SummaryFilter ClassSummaryWindow::currentFilter() const
{
    SummaryFilter filter;
    if (!m_datesFollowData) {
        filter.from = m_from->day();
        filter.to = m_to->day();
    }
    filter.learnerText = m_learnerFilter->text();
    return filter;
}

// Summing up again happens off the screen thread, like a read.
void ClassSummaryWindow::filterChanged()
{
    m_reader->setFilter(currentFilter());
}

void ClassSummaryWindow::thresholdChanged()
{
    m_learners->setThreshold(m_threshold->value());
    showStanding(false);
    const QStringList names = learnersNeedingHelp(*m_learnersTable->model(), NeedsHelpNames);
    QString listed = names.join(QStringLiteral(", "));
    if (const int more = m_learners->needingHelpCount() - int(names.size()); more > 0)
        listed += QStringLiteral(" \u2026 and %1 more").arg(more);
    if (names.isEmpty())
        m_needsHelpLine->setText(
            QStringLiteral("No learner's latest run is below %1 %.").arg(m_threshold->value()));
    else
        m_needsHelpLine->setText(QStringLiteral("Needs help (latest run below %1 %): %2")
                                     .arg(m_threshold->value())
                                     .arg(listed));
    m_needsHelpLine->setAccessibleName(m_needsHelpLine->text());
    describeWindow();
    findStopped();
}

void ClassSummaryWindow::findStopped()
{
    const int days = m_stoppedDays->value();
    const QDateTime now = m_services.clock().now();
    m_stoppedOn = now.date();
    auto found = std::make_shared<StoppedLearners>();
    m_stoppedWork.start(
        [found, summary = m_snapshot.summary, threshold = m_threshold->value(), now, days] {
            *found = stoppedLearners(*summary, threshold, now, days, StoppedNames);
        },
        [this, found, days] {
            m_stoppedLine->setText(stoppedLine(*found, days));
            m_stoppedLine->setAccessibleName(m_stoppedLine->text());
            m_anyoneStopped = !found->names.isEmpty();
            describeWindow();
        });
}

// A district's runs are many: sorting them takes tens of milliseconds, so the Runs table
// is sorted while in view only. Out of view, its rows stand in file order, where new ones
// go at the end at no cost.
void ClassSummaryWindow::sortRuns(bool sorted)
{
    auto* proxy = static_cast<QSortFilterProxyModel*>(m_runsTable->model());
    const QHeaderView* header = m_runsTable->horizontalHeader();
    if (!sorted)
        proxy->sort(-1);
    else if (proxy->sortColumn() < 0)
        proxy->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

// Measuring a table's rows costs some milliseconds, so a run appended to a long table leaves
// its columns as they are (its texts are as wide as those above it), and a table out of view
// is measured when it comes into view. The columns that stretch share out the room left.
void ClassSummaryWindow::fitColumns(bool rowsAreNew)
{
    for (QTableView* table : {m_learnersTable, m_questionsTable, m_runsTable, m_mixupsTable}) {
        if (!rowsAreNew && table->model()->rowCount() > ColumnFitRows)
            continue;
        if (table == visibleTable()) {
            fitToRows(table);
            m_unfittedTables.remove(table);
        } else {
            m_unfittedTables.insert(table);
        }
    }
}

QTableView* ClassSummaryWindow::visibleTable() const
{
    switch (m_tabs->currentIndex()) {
    case 0:
        return m_learnersTable;
    case 1:
        return m_questionsTable;
    case 2:
        return m_runsTable;
    case 4:
        return m_mixupsTable;
    }
    return nullptr;
}

void ClassSummaryWindow::tabChanged()
{
    // A tab chosen by Ctrl+Tab from outside the tabs brings the focus to them, so that a screen
    // reader says which tab is shown and Tab goes on into it; one chosen by its access key
    // takes the focus on into its page (ViewTabs); inside the tabs the focus goes with the
    // page, as the tab widget has it.
    const QWidget* focus = QApplication::focusWidget();
    if (isActiveWindow() && focus && !m_tabs->isAncestorOf(focus) && !m_tabs->isChoosingByKey())
        m_tabs->setFocus();
    updateViewInSight();
    QTableView* table = visibleTable();
    sortRuns(table == m_runsTable);
    if (m_unfittedTables.remove(table))
        fitToRows(table);
    m_exportCsv->setEnabled(table != nullptr);
    m_sortBy->setEnabled(table != nullptr);
    m_sortBy->clear();
    if (!table)
        return;
    const QAbstractItemModel* model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        const QStringList orders =
            model->headerData(column, Qt::Horizontal, SortOrderWordsRole).toStringList();
        m_sortBy->addItem(header + QStringLiteral(", ") + orders.value(0), column * 2);
        m_sortBy->addItem(header + QStringLiteral(", ") + orders.value(1), column * 2 + 1);
    }
    sortIndicatorChanged();
}

void ClassSummaryWindow::sortChoiceChanged()
{
    QTableView* table = visibleTable();
    if (!table)
        return;
    const int choice = m_sortBy->currentData().toInt();
    table->sortByColumn(choice / 2, choice % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ClassSummaryWindow::sortIndicatorChanged()
{
    QTableView* table = visibleTable();
    if (!table)
        return;
    const QHeaderView* header = table->horizontalHeader();
    const int choice = header->sortIndicatorSection() * 2 +
                       (header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0);
    m_sortBy->setCurrentIndex(m_sortBy->findData(choice));
}

void ClassSummaryWindow::exportCsv()
{
    QTableView* table = visibleTable();
    if (!table)
        return;
    const QString tab = m_tabs->tabText(m_tabs->currentIndex()).remove(u'&').toLower();
    const QString suggested =
        QDir(m_reader->folderPath()).filePath(QStringLiteral("class-summary-%1.csv").arg(tab));
    m_exports->exportTable(*table->model(), suggested);
}

void ClassSummaryWindow::print()
{
    m_exports->printSummary({.folderPath = m_reader->folderPath(),
                             .summaryLine = m_summaryLine->text(),
                             .needsHelpLine = m_needsHelpLine->text(),
                             .stoppedLine = m_anyoneStopped ? m_stoppedLine->text() : QString(),
                             .standing = m_standingLine->isHidden()
                                             ? QStringList()
                                             : m_standingLine->text().split(u'\n'),
                             .learners = m_learnersTable->model(),
                             .questions = m_questionsTable->model(),
                             .charts = m_charts->pictures(PrintedChartSize)
                                       << m_mixupsChart->picture(PrintedChartSize)});
}

void ClassSummaryWindow::printLearnerReport()
{
    if (m_learnerView)
        m_exports->printLearner(*m_learnerView, currentFilter());
}

void ClassSummaryWindow::showStanding(bool listChanged)
{
    if (listChanged) {
        // Put in the order shown, so the proxy's sort is a pass over them.
        const auto [column, order] = shownSort(m_learnersTable);
        m_learners->setLearners(
            LearnersModel::prepare(learnersWithClass(*m_snapshot.summary, m_classList.list),
                                   m_snapshot.summary->names, column, order));
    }
    m_tieLearner->setEnabled(learnerNotOnList() != nullptr);
    findStanding();
}

// Worked out on a worker, as the Stopped line is: a district's learners are many, and the
// names not on the list are put in name order.
void ClassSummaryWindow::findStanding()
{
    auto found = std::make_shared<StandingFound>();
    m_standingWork.start(
        [found, snapshot = m_snapshot, list = m_classList, threshold = m_threshold->value()] {
            *found = standingOf(snapshot, list, threshold);
        },
        [this, found] {
            m_nearMatches = found->nearMatches;
            m_tieNames->setVisible(!m_nearMatches.isEmpty());
            m_learners->setNotOnList(std::move(found->notOnList));
            m_standingLine->setText(found->lines.join(u'\n'));
            m_standingLine->setAccessibleName(found->lines.join(QStringLiteral(". ")));
            m_standingLine->setVisible(!found->lines.isEmpty());
            describeWindow();
        });
}

void ClassSummaryWindow::openClassList()
{
    if (!m_classListView) {
        m_classListView = new ClassListView(this);
        connect(m_classListView, &ClassListView::saveRequested, this,
                &ClassSummaryWindow::saveClassList);
        connect(m_classListView, &ClassListView::closeRequested, this,
                [this] { m_tabs->closeView(m_classListView); });
    }
    m_classListView->showList(m_classList);
    m_tabs->showView(m_classListView, QStringLiteral("Class list"));
}

// Saved on a worker; the reader then reads the list back as it reads any change of it, and
// the view and the table show it as read.
void ClassSummaryWindow::saveClassList()
{
    m_exports->saveClassList(m_reader->folder(), m_classListView->list(), [this] {
        m_classListSaved = true;
        m_reader->checkForChange();
    });
}

// A tie is a line of the list as read ("Conor Byrne = Connor Byrne"), saved as the view
// saves the list; read back, the tied names are one learner under the list's spelling.
void ClassSummaryWindow::tieNames()
{
    ClassList list = m_classList.list;
    for (const NotOnList& name : std::as_const(m_nearMatches)) {
        if (ClassList::canBeTied(name.typed) &&
            m_services.question(QStringLiteral("Tie '%1' to '%2' on the class list?")
                                    .arg(name.typed, name.nearest)))
            list = list.withTie(name.nearest, name.typed);
    }
    saveTies(list);
}

const LearnerSummary* ClassSummaryWindow::learnerNotOnList() const
{
    const QModelIndex current = m_learnersTable->currentIndex();
    if (!current.isValid() || m_classList.list.isEmpty())
        return nullptr;
    const auto* shown = static_cast<const QSortFilterProxyModel*>(m_learnersTable->model());
    const LearnerSummary& learner = m_learners->learner(shown->mapToSource(current).row());
    if (learner.kind() != LearnerKind::NamedWithRuns || m_classList.list.contains(learner.key))
        return nullptr;
    return &learner;
}

void ClassSummaryWindow::tieCurrentLearner()
{
    const LearnerSummary* learner = learnerNotOnList();
    if (!learner)
        return;
    const QString typed = learner->name;
    if (!ClassList::canBeTied(typed)) {
        m_services.messageBox(QStringLiteral("'%1' cannot be tied: a name with \" = \" in it "
                                             "cannot stand on the class list.")
                                  .arg(typed));
        return;
    }
    const QString answer =
        m_services.inputBox(QStringLiteral("Tie '%1' to which name on the class list?").arg(typed),
                            QStringLiteral("Tie names"), ResultsStore::MaxNameLength);
    if (answer.trimmed().isEmpty())
        return;
    const auto at = m_classList.list.keys().indexOf(ResultsStore::learnerKey(answer));
    if (at < 0) {
        m_services.messageBox(
            QStringLiteral("'%1' is not on the class list.").arg(answer.trimmed()));
        return;
    }
    saveTies(m_classList.list.withTie(m_classList.list.names()[at], typed));
}

void ClassSummaryWindow::saveTies(const ClassList& list)
{
    if (list == m_classList.list)
        return;
    m_exports->saveClassList(m_reader->folder(), list, [this] {
        m_classListSaved = true;
        m_reader->checkForChange();
    });
}

void ClassSummaryWindow::openProblems()
{
    if (!m_problemsView) {
        m_problemsView = new QWidget(this);
        m_problemsView->setObjectName(QStringLiteral("unreadableEntriesView"));
        m_problemsText = new QPlainTextEdit(m_problemsView);
        m_problemsText->setObjectName(QStringLiteral("unreadableEntriesText"));
        m_problemsText->setAccessibleName(QStringLiteral("Entries that could not be read"));
        m_problemsText->setReadOnly(true);
        m_problemsText->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                                Qt::TextSelectableByMouse);
        m_problemsText->setTabChangesFocus(true);
        auto* close = new QPushButton(QStringLiteral("Close &view"), m_problemsView);
        close->setObjectName(QStringLiteral("closeUnreadableEntries"));
        connect(close, &QPushButton::clicked, this, [this] { m_tabs->closeView(m_problemsView); });
        auto* layout = new QVBoxLayout(m_problemsView);
        layout->addWidget(m_problemsText, 1);
        layout->addWidget(close, 0, Qt::AlignRight);
        m_problemsView->setFocusProxy(m_problemsText);
    }
    QStringList lines = problemLines(resultsPath(), m_snapshot.problems);
    if (const int left = m_snapshot.unreadableEntries - int(m_snapshot.problems.size()); left > 0)
        lines.append(QStringLiteral("… and %1 more").arg(left));
    m_problemsText->setPlainText(lines.join(u'\n'));
    m_tabs->showView(m_problemsView, QStringLiteral("Unreadable entries"));
}

// The runs in the order the Runs table's header shows, worked out from the snapshot shown:
// the table itself may stand in file order while out of view.
void ClassSummaryWindow::exportAnswersCsv()
{
    static_assert(int(RunSortKey::Completed) == RunsModel::Completed &&
                  int(RunSortKey::Learner) == RunsModel::Learner &&
                  int(RunSortKey::Correct) == RunsModel::Correct &&
                  int(RunSortKey::Wrong) == RunsModel::Wrong);
    const QHeaderView* header = m_runsTable->horizontalHeader();
    const RunOrder order{.key = RunSortKey(std::clamp(header->sortIndicatorSection(), 0,
                                                      RunsModel::ColumnCount - 1)),
                         .descending = header->sortIndicatorOrder() == Qt::DescendingOrder};
    m_exports->exportAnswers(
        m_snapshot, order,
        QDir(m_reader->folderPath()).filePath(QStringLiteral("class-summary-answers.csv")));
}

QString ClassSummaryWindow::resultsPath() const
{
    return m_snapshot.resultsPath;
}

void ClassSummaryWindow::openLearner(const QString& key, const QString& name, int run)
{
    if (!m_learnerView) {
        m_learnerView = new LearnerView(this);
        connect(m_learnerView, &LearnerView::closeRequested, this,
                [this] { m_tabs->closeView(m_learnerView); });
        connect(m_learnerView, &LearnerView::printRequested, this,
                &ClassSummaryWindow::printLearnerReport);
    }
    m_learnerView->showLearner(m_snapshot, key, name, run, m_threshold->value());
    m_tabs->markFresh(m_learnerView);
    m_tabs->showView(m_learnerView,
                     QStringLiteral("Learner: %1").arg(m_learnerView->detail().name));
}

void ClassSummaryWindow::openQuestion(int slot)
{
    if (!m_questionView) {
        m_questionView = new QuestionView(this);
        connect(m_questionView, &QuestionView::closeRequested, this,
                [this] { m_tabs->closeView(m_questionView); });
        connect(m_questionView, &QuestionView::printRequested, this,
                [this] { m_exports->printQuestion(*m_questionView, m_reader->folderPath()); });
        connect(m_questionView, &QuestionView::exportRequested, this, [this] {
            m_exports->exportQuestion(*m_questionView,
                                      QDir(m_reader->folderPath())
                                          .filePath(QStringLiteral("class-summary-question-%1.csv")
                                                        .arg(m_questionView->slot())));
        });
    }
    m_questionView->showQuestion(*m_snapshot.store, *m_snapshot.summary, slot, resultsPath());
    m_tabs->markFresh(m_questionView);
    m_tabs->showView(m_questionView, QStringLiteral("Question %1").arg(slot));
}

// The views open follow the summary, as the tables do: the one in view at once, the others
// when next shown (a view of a learner with thousands of runs takes a moment to fill).
void ClassSummaryWindow::updateViews()
{
    m_tabs->markStale({m_learnerView, m_questionView});
    updateViewInSight();
}

void ClassSummaryWindow::updateViewInSight()
{
    if (!m_tabs->takeStaleInView())
        return;
    const QWidget* shown = m_tabs->currentWidget();
    if (shown == m_learnerView)
        m_learnerView->update(m_snapshot, m_threshold->value());
    else if (shown == m_questionView)
        m_questionView->showQuestion(*m_snapshot.store, *m_snapshot.summary, m_questionView->slot(),
                                     resultsPath());
}

} // namespace summary
