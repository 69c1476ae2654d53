// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/learnerview.h"

#include "runtime/core/offthread.h"
#include "summary/core/learnermixups.h"
#include "summary/core/parentpage.h"
#include "summary/screens/chartlook.h"
#include "summary/screens/detailwidgets.h"
#include "summary/screens/learnerrunsmodel.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <atomic>

namespace summary {

namespace {

// The questions listed as most missed.
constexpr int MissedShown = 10;
// The mix-ups the view names, as many as the printed page does, in one or two lines.
constexpr int MixupsShown = 3;
// The mix-ups its tooltip lists.
constexpr int MixupsInTip = 12;
// The chart's least size, in characters and lines of text: small enough that the lists
// below it keep rows in sight at twice the usual scale.
constexpr int ChartColumns = 24;
constexpr int ChartLines = 4;
// The least height of the lists of questions, in lines of text.
constexpr int TableLines = 3;
// Room above and below a row's text in the lists, in pixels.
constexpr int RowPadding = 8;
// The comment box's height, in lines of text.
constexpr int CommentLines = 2;
// The least room on the chart's time axis before the first run and after the last, in hours.
constexpr qint64 EdgeHours = 3;

QStandardItem* number(int value)
{
    return detailNumberCell(QString::number(value), value);
}

QStandardItem* question(int slot)
{
    return detailNumberCell(QStringLiteral("Q%1").arg(slot), slot);
}

// A run's place on the chart's time axis: its wall-clock time, which the axis shows as the
// local time it reads back.
qreal axisTime(const QDateTime& at)
{
    return qreal(QDateTime(at.date(), at.time()).toMSecsSinceEpoch());
}

} // namespace

struct LearnerView::MixupsReading
{
    std::atomic<bool> stop{false};
    QList<Mixup> mixups;
    QString problem;
};

LearnerView::LearnerView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("learnerView"));
    m_worker = new runtime::OffThread(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("learnerHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    setViewHeadingFont(m_heading);
    m_mixupsLine = new QLabel(this);
    m_mixupsLine->setObjectName(QStringLiteral("learnerMixups"));
    m_mixupsLine->setTextFormat(Qt::PlainText);
    m_mixupsLine->setWordWrap(true);
    m_mixupsLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_mixupsLine->setFocusPolicy(Qt::StrongFocus);

    m_runs = new LearnerRunsModel(this);
    m_runsTable = detailTable(QStringLiteral("Runs of the learner"), m_runs, this);
    m_runsTable->sortByColumn(0, Qt::AscendingOrder);
    connect(m_runsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &LearnerView::showChosenRun);

    m_scores = new QLineSeries;
    m_scores->setName(QStringLiteral("% right"));
    m_scores->setPointsVisible(true);
    m_needsHelp = new QLineSeries;
    QPen dashed(QColor(200, 60, 0));
    dashed.setStyle(Qt::DashLine);
    dashed.setWidth(2);
    m_needsHelp->setPen(dashed);
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    // Little room around the plot: the chart must leave the lists below it in sight at twice
    // the usual scale. The view's heading says whose it is; its axis and legend say what.
    chart->setMargins(QMargins(4, 4, 4, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->addSeries(m_scores);
    chart->addSeries(m_needsHelp);
    m_dayAxis = new QDateTimeAxis;
    m_dayAxis->setObjectName(QStringLiteral("learnerChartDays"));
    auto* percentAxis = new QValueAxis;
    // A little room above 100 % and below 0 %, so a run's point there is drawn whole; the
    // labels stay at 0, 25, ... 100, few enough to read on a low chart.
    percentAxis->setRange(-4, 104);
    percentAxis->setTickType(QValueAxis::TicksDynamic);
    percentAxis->setTickAnchor(0);
    percentAxis->setTickInterval(25);
    percentAxis->setLabelFormat(QStringLiteral("%.0f"));
    percentAxis->setTitleText(QStringLiteral("% right"));
    chart->addAxis(m_dayAxis, Qt::AlignBottom);
    chart->addAxis(percentAxis, Qt::AlignLeft);
    for (QLineSeries* series : {m_scores, m_needsHelp}) {
        series->attachAxis(m_dayAxis);
        series->attachAxis(percentAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_chartView = new QChartView(chart, this);
    m_chartView->setObjectName(QStringLiteral("learnerChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFocusPolicy(Qt::StrongFocus);
    m_chartView->setAccessibleName(QStringLiteral("% right by day"));
    followPalette(*m_chartView);
    m_chartView->setMinimumSize(fontMetrics().averageCharWidth() * ChartColumns,
                                fontMetrics().height() * ChartLines);

    m_missed = new QStandardItemModel(0, 4, this);
    m_missed->setHorizontalHeaderLabels({QStringLiteral("Question"), QStringLiteral("Times wrong"),
                                         QStringLiteral("Right answer"),
                                         QStringLiteral("Sentence")});
    m_missedTable = detailTable(QStringLiteral("Questions missed most"), m_missed, this);

    m_answers = new QStandardItemModel(0, 5, this);
    m_answers->setHorizontalHeaderLabels(
        {QStringLiteral("Question"), QStringLiteral("Result"), QStringLiteral("Answer given"),
         QStringLiteral("Right answer"), QStringLiteral("Sentence")});
    m_answersTable = detailTable(QStringLiteral("Answers of the run"), m_answers, this);
    m_answersTable->sortByColumn(0, Qt::AscendingOrder);
    // Rows as high as their text needs, not the style's roomy default: more of each list in
    // sight.
    for (QTableView* table : {m_runsTable, m_missedTable, m_answersTable}) {
        table->setMinimumHeight(fontMetrics().height() * TableLines);
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    }

    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("teacherComment"));
    m_comment->setAccessibleName(QStringLiteral("Teacher's comment for the printed page"));
    m_comment->setTabChangesFocus(true);
    m_comment->setFixedHeight(
        fontMetrics().height() * CommentLines +
        2 * (m_comment->frameWidth() + int(m_comment->document()->documentMargin())));

    auto* print = new QPushButton(QStringLiteral("Pr&int learner report\u2026"), this);
    print->setObjectName(QStringLiteral("printLearnerReport"));
    auto* close = new QPushButton(QStringLiteral("Close &view"), this);
    close->setObjectName(QStringLiteral("closeLearnerView"));
    connect(print, &QPushButton::clicked, this, [this] {
        // The page tells of the mix-ups: it waits for them.
        if (m_reading)
            m_printWhenRead = true;
        else
            Q_EMIT printRequested();
    });
    connect(close, &QPushButton::clicked, this, &LearnerView::closeRequested);

    auto* runsLabel = sectionLabel(QStringLiteral("R&uns"), m_runsTable, this);
    auto* missedLabel = sectionLabel(QStringLiteral("Questions misse&d most"), m_missedTable, this);
    m_answersHeading = sectionLabel(QStringLiteral("Answers &given"), m_answersTable, this);
    m_answersHeading->setObjectName(QStringLiteral("answersHeading"));
    m_answersHeading->setWordWrap(true);
    auto* commentLabel =
        sectionLabel(QStringLiteral("Teacher's comment (not &kept)"), m_comment, this);

    auto* runsPane = new QWidget;
    auto* runsLayout = new QHBoxLayout(runsPane);
    runsLayout->setContentsMargins(0, 0, 0, 0);
    runsLayout->addLayout(labelled(runsLabel, m_runsTable), 2);
    runsLayout->addWidget(m_chartView, 3);
    auto* listsPane = new QWidget;
    auto* listsLayout = new QHBoxLayout(listsPane);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    listsLayout->addLayout(labelled(missedLabel, m_missedTable), 1);
    listsLayout->addLayout(labelled(m_answersHeading, m_answersTable), 1);
    // Neither part folds away, so the focus never goes into a list out of sight.
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("learnerSplitter"));
    m_splitter->addWidget(runsPane);
    m_splitter->addWidget(listsPane);
    m_splitter->setChildrenCollapsible(false);
    // A little more of the height for the lists, whose headings may take two lines: at
    // twice the scale on a 1280×1024 screen each of the three tables still shows a row.
    m_splitter->setStretchFactor(0, 5);
    m_splitter->setStretchFactor(1, 6);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print, 0, Qt::AlignBottom);
    buttons->addWidget(close, 0, Qt::AlignBottom);
    commentLabel->setWordWrap(true);
    // The label as wide as its words where there is room, so it takes no more lines than
    // the box is high.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(commentLabel);
    bottom->addWidget(m_comment, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(m_heading);
    layout->addWidget(m_mixupsLine);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(bottom);

    setTabOrder(m_runsTable, m_chartView);
    setTabOrder(m_chartView, m_mixupsLine);
    setTabOrder(m_mixupsLine, m_missedTable);
    setTabOrder(m_missedTable, m_answersTable);
    setTabOrder(m_answersTable, m_comment);
    setTabOrder(m_comment, print);
    setTabOrder(print, close);
    setFocusProxy(m_runsTable);
}

LearnerView::~LearnerView()
{
    // The reading back holds all it uses; one held up by a share that does not answer is
    // not waited for.
    if (m_reading)
        m_reading->stop = true;
    m_worker->waitForAll(std::chrono::milliseconds(200));
}

void LearnerView::showLearner(const SummarySnapshot& snapshot, const QString& key,
                              const QString& name, int run, int thresholdPercent)
{
    const ResultsStore& store = *snapshot.store;
    const ClassSummary& summary = *snapshot.summary;
    if (key != m_detail.key) {
        m_printWhenRead = false; // the page asked for was the other learner's
        if (!m_detail.key.isEmpty())
            m_comments.insert(m_detail.key, m_comment->toPlainText());
        m_comment->setPlainText(m_comments.value(key));
    }
    m_path = snapshot.resultsPath;
    m_detail = learnerDetail(store, summary, key);
    if (m_detail.name.isEmpty())
        m_detail.name = name;
    m_detail.key = key;
    m_sentences.clear();
    for (const QuestionSummary& question : summary.questions)
        m_sentences.push_back(question.sentence);
    m_identities.clear();
    for (int of : m_detail.runs)
        m_identities.push_back(runIdentity(store, of));
    m_heading->setText(heading());
    m_heading->setAccessibleName(m_heading->text());
    fillRuns(store, run);
    fillChart(store, thresholdPercent);
    fillMissed();
    readMixups(snapshot);
}

void LearnerView::update(const SummarySnapshot& snapshot, int thresholdPercent)
{
    const QModelIndex current = m_runsTable->currentIndex();
    const int run = current.isValid() ? current.data(LearnerRunsModel::StoreRunRole).toInt() : -1;
    showLearner(snapshot, m_detail.key, m_detail.name, run, thresholdPercent);
}

QString LearnerView::heading() const
{
    const int runs = int(m_detail.runs.size());
    if (runs == 0)
        return QStringLiteral("%1: no run in these days").arg(m_detail.name);
    const QDateTime first = m_identities.front().completedAt;
    const QDateTime last = m_identities.back().completedAt;
    return QStringLiteral("%1: %2 %3, %4 to %5")
        .arg(m_detail.name)
        .arg(runs)
        .arg(runs == 1 ? QStringLiteral("run") : QStringLiteral("runs"))
        .arg(summaryDateText(first), summaryDateText(last));
}

QString LearnerView::comment() const
{
    return m_comment->toPlainText().trimmed();
}

void LearnerView::fillRuns(const ResultsStore& store, int chosenRun)
{
    auto* proxy = static_cast<QSortFilterProxyModel*>(m_runsTable->model());
    m_runs->setRuns(store, m_detail.runs);
    const auto chosen = std::find(m_detail.runs.begin(), m_detail.runs.end(), chosenRun);
    int chosenRow = chosen == m_detail.runs.end() ? -1 : int(chosen - m_detail.runs.begin());
    // The runs' four columns in view beside the chart, whatever the scale.
    m_runsTable->resizeColumnsToContents();
    m_runsTable->setMinimumWidth(m_runsTable->horizontalHeader()->length() +
                                 2 * m_runsTable->frameWidth() +
                                 m_runsTable->verticalScrollBar()->sizeHint().width() +
                                 4 * fontMetrics().averageCharWidth());
    if (chosenRow < 0)
        chosenRow = m_runs->rowCount() - 1;
    if (chosenRow >= 0) {
        m_runsTable->setCurrentIndex(proxy->mapFromSource(m_runs->index(chosenRow, 0)));
    } else {
        showChosenRun();
    }
}

void LearnerView::fillChart(const ResultsStore& store, int thresholdPercent)
{
    QList<QPointF> points;
    QStringList words;
    for (std::size_t i = 0; i < m_detail.runs.size(); ++i) {
        const RunRecord& record = store.runs()[std::size_t(m_detail.runs[i])];
        points.append(QPointF(axisTime(record.completedAt), percentRight(record.correct)));
        words.append(QStringLiteral("run %1, %2: %3 %")
                         .arg(i + 1)
                         .arg(summaryDateText(record.completedAt))
                         .arg(percentRight(record.correct)));
    }
    // A line from day to day, also where the file holds a run after a later one (a clock set
    // wrong, files put together).
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    m_scores->replace(points);
    // The whole days of the runs, and room for a point near midnight, so that the axis begins
    // on the first day and no point stands at its edge.
    const qreal first =
        points.isEmpty() ? axisTime(QDateTime::currentDateTime()) : points.front().x();
    const qreal last = points.isEmpty() ? first : points.back().x();
    constexpr qreal Hour = 3600.0 * 1000;
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(qint64(first)).date();
    const QDate lastDay = QDateTime::fromMSecsSinceEpoch(qint64(last)).date();
    const qreal from =
        std::min(axisTime(QDateTime(firstDay, QTime(0, 0))), first - EdgeHours * Hour);
    const qreal to =
        std::max(axisTime(QDateTime(lastDay.addDays(1), QTime(0, 0))), last + EdgeHours * Hour);
    m_dayAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(from)),
                        QDateTime::fromMSecsSinceEpoch(qint64(to)));
    // Days, or the hours too when the runs are all within two days.
    m_dayAxis->setFormat(last - first < 48 * Hour ? QStringLiteral("d MMM HH:mm")
                                                  : QStringLiteral("d MMM"));
    m_dayAxis->setTickCount(points.size() < 2 ? 3 : 6);
    m_needsHelp->setName(QStringLiteral("Needs help below %1 %").arg(thresholdPercent));
    m_needsHelp->replace({QPointF(from, thresholdPercent), QPointF(to, thresholdPercent)});
    const QString text =
        QStringLiteral("%1 by run, needs help below %2 %: %3")
            .arg(m_detail.name)
            .arg(thresholdPercent)
            .arg(words.isEmpty() ? QStringLiteral("no runs") : words.join(QStringLiteral("; ")));
    m_chartView->setAccessibleDescription(text);
    m_chartView->setToolTip(text);
}

void LearnerView::fillMissed()
{
    m_missed->removeRows(0, m_missed->rowCount());
    for (const MissedQuestion& missed : mostMissed(m_detail, MissedShown)) {
        m_missed->appendRow({question(missed.slot), number(missed.times),
                             detailCell(rightAnswer(missed.slot)),
                             detailCell(m_sentences[std::size_t(missed.slot - 1)])});
    }
    m_missedTable->sortByColumn(1, Qt::DescendingOrder);
}

// Each of the learner's runs is read back from its entry, as a chosen run's answers are.
void LearnerView::readMixups(const SummarySnapshot& snapshot)
{
    if (m_reading)
        m_reading->stop = true;
    const auto reading = std::make_shared<MixupsReading>();
    m_reading = reading;
    m_mixups.clear();
    m_mixupsProblem.clear();
    showMixups();
    m_worker->run(
        [reading, store = snapshot.store, path = m_path, runs = m_detail.runs,
         identities = m_identities] {
            const WrongAnswerReader readBack = [&](std::span<const int> toRead,
                                                   const WrongAnswerTaker& take) {
                std::size_t place = 0; // both ascending
                for (const int run : toRead) {
                    if (reading->stop)
                        return;
                    while (runs[place] != run)
                        ++place;
                    const RunAnswers read = readRunAnswers(path, identities[place]);
                    if (!read.ok()) {
                        reading->problem = read.problem;
                        return;
                    }
                    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
                        if (!read.entry.right[std::size_t(slot - 1)])
                            take(run, slot,
                                 store->answerNumberOf(slot,
                                                       read.entry.typed[std::size_t(slot - 1)]));
                    }
                }
            };
            reading->mixups = mixupsOfRuns(*store, runs, readBack);
        },
        [this, reading] {
            if (reading != m_reading)
                return; // another learner's, or this one's again, follows
            m_reading.reset();
            m_mixupsProblem = reading->problem;
            if (m_mixupsProblem.isEmpty())
                m_mixups = std::move(reading->mixups);
            showMixups();
            if (std::exchange(m_printWhenRead, false))
                Q_EMIT printRequested();
        });
}

void LearnerView::showMixups()
{
    QString text;
    if (m_reading)
        text = QStringLiteral("reading the file\u2026");
    else if (!m_mixupsProblem.isEmpty())
        text = m_mixupsProblem;
    else if (m_mixups.isEmpty())
        text = QStringLiteral("none in these runs");
    else
        text = learnerMixupsText(m_mixups, MixupsShown);
    m_mixupsLine->setText(QStringLiteral("Words mixed up: ") + text);
    m_mixupsLine->setAccessibleName(m_mixupsLine->text());
    // The rest of the list where the line names only the most.
    m_mixupsLine->setToolTip(m_mixups.size() > MixupsShown
                                 ? learnerMixupsText(m_mixups, MixupsInTip)
                                       .replace(QStringLiteral(", "), QStringLiteral("\n"))
                                 : QString());
}

void LearnerView::showChosenRun()
{
    m_answers->removeRows(0, m_answers->rowCount());
    const QModelIndex current = m_runsTable->currentIndex();
    if (!current.isValid()) {
        m_answersHeading->setText(QStringLiteral("Answers &given (no run chosen)"));
        return;
    }
    const int index = current.data(LearnerRunsModel::PlaceRole).toInt();
    const RunIdentity& identity = m_identities[std::size_t(index)];
    const RunAnswers read = readRunAnswers(m_path, identity);
    if (!read.ok()) {
        m_answersHeading->setText(QStringLiteral("Answers &given: ") + read.problem);
        m_answersHeading->setAccessibleName(m_answersHeading->text().remove(u'&'));
        return;
    }
    m_answersHeading->setText(QStringLiteral("Answers &given in the run of %1")
                                  .arg(summaryDateText(identity.completedAt)));
    m_answersHeading->setAccessibleName(m_answersHeading->text().remove(u'&'));
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        const bool right = read.entry.right[std::size_t(slot - 1)];
        const QString given =
            right ? rightAnswer(slot) : givenAnswerText(read.entry.typed[std::size_t(slot - 1)]);
        QStandardItem* result =
            detailCell(right ? QStringLiteral("right") : QStringLiteral("wrong"));
        if (!right) {
            QFont bold = result->font();
            bold.setBold(true);
            result->setFont(bold);
        }
        m_answers->appendRow({question(slot), result, detailCell(given),
                              detailCell(rightAnswer(slot)),
                              detailCell(m_sentences[std::size_t(slot - 1)])});
    }
}

} // namespace summary
