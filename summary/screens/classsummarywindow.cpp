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
#include "summary/core/summarydetail.h"
#include "summary/screens/chartpicture.h"
#include "summary/screens/classlistview.h"
#include "summary/screens/daybox.h"
#include "summary/screens/learnersmodel.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/mixupsmodel.h"
#include "summary/screens/questionsmodel.h"
#include "summary/screens/questionview.h"
#include "summary/screens/runsmodel.h"
#include "summary/screens/scorebandsmodel.h"
#include "summary/screens/summarycharts.h"
#include "summary/screens/summaryexports.h"
#include "summary/screens/viewtabs.h"

#include <QAccessible>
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
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace summary {

namespace {

constexpr int ColumnFitRows = 100;
// Learners named in the needs-help line; the rest are counted. A district's thousands of
// names would be unreadable there, and laying them out would stall the window at every
// change (the Learners table marks each of them).
constexpr int NeedsHelpNames = 50;
// Names of learners not on the class list named at most, each with the list's name it is near.
constexpr int NotOnListNames = 20;

// Qt tells a screen reader of a table's current cell before it tells of the table's focus,
// so the reader says only the table: once the table has the focus, the cell is told again.
void sayCurrentCell(QTableView* table)
{
    const QModelIndex current = table->currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !table->hasFocus())
        return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface* cell =
        view && view->tableInterface()
            ? view->tableInterface()->cellAt(current.row(), current.column())
            : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(table, QAccessible::Focus);
    event.setChild(view->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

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
        auto* words =
            new QLabel(QStringLiteral("Discrimination: ") + itemQualityWords(quality), page);
        words->setTextFormat(Qt::PlainText);
        words->setObjectName(quality == ItemQuality::Reversed ? QStringLiteral("reversedLegend")
                                                              : QStringLiteral("lowLegend"));
        legend->addWidget(icon);
        legend->addWidget(words);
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
    QObject::connect(qApp, &QApplication::focusChanged, table, [table](QWidget*, QWidget* now) {
        if (now == table)
            QTimer::singleShot(0, table, [table] { sayCurrentCell(table); });
    });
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
      m_exports(new SummaryExports(services, this)), m_worker(new runtime::OffThread(this))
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

    m_sortBy = new QComboBox(this);
    m_sortBy->setObjectName(QStringLiteral("sortBy"));
    // As wide as its longest choice ("Wrong %, highest first"), whichever tab is shown.
    m_sortBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* sortLabel = new QLabel(QStringLiteral("S&ort by"), this);
    sortLabel->setBuddy(m_sortBy);
    connect(m_sortBy, &QComboBox::activated, this, &ClassSummaryWindow::sortChoiceChanged);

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

    m_needsHelpLine = new QLabel(this);
    m_needsHelpLine->setObjectName(QStringLiteral("needsHelpLine"));
    m_needsHelpLine->setWordWrap(true);
    m_needsHelpLine->setTextFormat(Qt::PlainText);
    m_standingLine = new QLabel(this);
    m_standingLine->setObjectName(QStringLiteral("classListLine"));
    m_standingLine->setWordWrap(true);
    m_standingLine->setTextFormat(Qt::PlainText);
    m_standingLine->setVisible(false);
    auto* learnersPage = new QWidget(this);
    auto* learnersLayout = new QVBoxLayout(learnersPage);
    learnersLayout->addWidget(m_needsHelpLine);
    learnersLayout->addWidget(m_standingLine);
    learnersLayout->addWidget(m_learnersTable, 1);

    m_tabs = new ViewTabs(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(learnersPage, QStringLiteral("&Learners"));
    m_tabs->addTab(questionsPage(m_questionsTable, this), QStringLiteral("&Questions"));
    m_tabs->addTab(m_runsTable, QStringLiteral("&Runs"));
    m_tabs->addTab(m_charts, QStringLiteral("C&harts"));
    m_tabs->addTab(m_mixupsTable, QStringLiteral("Mi&x-ups"));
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
                                   m_learnersTable,
                                   m_questionsTable,
                                   m_runsTable,
                                   m_charts->bandsChart(),
                                   m_charts->questionsChart(),
                                   m_mixupsTable,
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
    // A tab chosen from outside the tabs (Ctrl+Tab, its access key) brings the focus to them,
    // so that a screen reader says which tab is shown and Tab goes on into it; inside them
    // the focus goes with the page, as the tab widget has it.
    const QWidget* focus = QApplication::focusWidget();
    if (isActiveWindow() && focus && !m_tabs->isAncestorOf(focus))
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
                             .learners = m_learnersTable->model(),
                             .questions = m_questionsTable->model(),
                             .charts = m_charts->pictures(PrintedChartSize)});
}

void ClassSummaryWindow::printLearnerReport()
{
    if (m_learnerView)
        m_exports->printLearner(*m_learnerView, currentFilter(), m_reader->folderPath());
}

void ClassSummaryWindow::showStanding(bool listChanged)
{
    const ResultsStore& store = *m_snapshot.store;
    const ClassStanding standing =
        classStanding(store, *m_snapshot.summary, &m_classList.list, m_threshold->value());
    QStringList lines = standingLines(standing);
    if (m_classList.status == ClassListRead::Status::Unreadable)
        lines.prepend(QStringLiteral("The class list %1 could not be read: %2")
                          .arg(QLatin1String(ClassListFileName), m_classList.reason));
    int more = 0;
    const QList<NotOnList> notOnTheList =
        notOnList(store, standing, m_classList.list, NotOnListNames, &more);
    if (!notOnTheList.isEmpty())
        lines.append(notOnListLine(notOnTheList, more));
    QSet<QString> notOnList;
    for (std::size_t learner = 0; learner < standing.notOnList.size(); ++learner) {
        if (standing.notOnList[learner])
            notOnList.insert(store.learners()[qsizetype(learner)].key);
    }
    m_learners->setNotOnList(notOnList);
    if (listChanged)
        m_learners->setLearners(learnersWithClass(*m_snapshot.summary, m_classList.list),
                                m_snapshot.summary->names);
    m_standingLine->setText(lines.join(u'\n'));
    m_standingLine->setAccessibleName(lines.join(QStringLiteral(". ")));
    m_standingLine->setVisible(!lines.isEmpty());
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
    m_learnerView->showLearner(*m_snapshot.store, *m_snapshot.summary, key, name, run,
                               m_threshold->value(), resultsPath());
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
        m_learnerView->update(*m_snapshot.store, *m_snapshot.summary, m_threshold->value(),
                              resultsPath());
    else if (shown == m_questionView)
        m_questionView->showQuestion(*m_snapshot.store, *m_snapshot.summary, m_questionView->slot(),
                                     resultsPath());
}

} // namespace summary
