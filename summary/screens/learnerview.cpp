// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/learnerview.h"

#include "summary/screens/chartlook.h"
#include "summary/screens/detailwidgets.h"
#include "summary/screens/learnerrunsmodel.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace summary {

namespace {

// The questions listed as most missed.
constexpr int MissedShown = 10;
// The chart's least size, in characters and lines of text.
constexpr int ChartColumns = 50;
constexpr int ChartLines = 24;
// The least height of the lists of questions, in lines of text.
constexpr int TableLines = 14;

QStandardItem* number(int value)
{
    return detailNumberCell(QString::number(value), value);
}

QStandardItem* question(int slot)
{
    return detailNumberCell(QStringLiteral("Q%1").arg(slot), slot);
}

} // namespace

LearnerView::LearnerView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("learnerView"));
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("learnerHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    setViewHeadingFont(m_heading);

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
    chart->setTitle(QStringLiteral("% right per run"));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->addSeries(m_scores);
    chart->addSeries(m_needsHelp);
    m_runAxis = new QValueAxis;
    m_runAxis->setTitleText(QStringLiteral("Run"));
    m_runAxis->setLabelFormat(QStringLiteral("%.0f"));
    auto* percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    percentAxis->setTickCount(6);
    percentAxis->setLabelFormat(QStringLiteral("%.0f"));
    percentAxis->setTitleText(QStringLiteral("% right"));
    chart->addAxis(m_runAxis, Qt::AlignBottom);
    chart->addAxis(percentAxis, Qt::AlignLeft);
    for (QLineSeries* series : {m_scores, m_needsHelp}) {
        series->attachAxis(m_runAxis);
        series->attachAxis(percentAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_chartView = new QChartView(chart, this);
    m_chartView->setObjectName(QStringLiteral("learnerChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFocusPolicy(Qt::StrongFocus);
    m_chartView->setAccessibleName(QStringLiteral("% right per run"));
    followPalette(*m_chartView);
    // Room for the chart's titles and labels at any scale; the view scrolls when it does not
    // fit the tab.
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

    // A few rows of each list in view, the view scrolling when the tab is smaller.
    for (QTableView* table : {m_missedTable, m_answersTable})
        table->setMinimumHeight(fontMetrics().height() * TableLines);

    auto* print = new QPushButton(QStringLiteral("Pr&int learner report\u2026"), this);
    print->setObjectName(QStringLiteral("printLearnerReport"));
    auto* close = new QPushButton(QStringLiteral("Close &view"), this);
    close->setObjectName(QStringLiteral("closeLearnerView"));
    connect(print, &QPushButton::clicked, this, &LearnerView::printRequested);
    connect(close, &QPushButton::clicked, this, &LearnerView::closeRequested);

    auto* runsLabel = sectionLabel(QStringLiteral("R&uns"), m_runsTable, this);
    auto* missedLabel = sectionLabel(QStringLiteral("Questions misse&d most"), m_missedTable, this);
    m_answersHeading = sectionLabel(QStringLiteral("Answers &given"), m_answersTable, this);
    m_answersHeading->setObjectName(QStringLiteral("answersHeading"));
    m_answersHeading->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addLayout(labelled(runsLabel, m_runsTable), 2);
    top->addWidget(m_chartView, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(labelled(missedLabel, m_missedTable), 1);
    bottom->addLayout(labelled(m_answersHeading, m_answersTable), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_heading);
    contentLayout->addLayout(top, 1);
    contentLayout->addLayout(bottom, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    setTabOrder(m_runsTable, m_chartView);
    setTabOrder(m_chartView, m_missedTable);
    setTabOrder(m_missedTable, m_answersTable);
    setTabOrder(m_answersTable, print);
    setTabOrder(print, close);
    setFocusProxy(m_runsTable);
}

void LearnerView::showLearner(const ResultsStore& store, const ClassSummary& summary,
                              const QString& key, const QString& name, int run,
                              int thresholdPercent, const QString& path)
{
    m_path = path;
    m_detail = learnerDetail(store, summary, key);
    if (m_detail.name.isEmpty())
        m_detail.name = name;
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
}

void LearnerView::update(const ResultsStore& store, const ClassSummary& summary,
                         int thresholdPercent, const QString& path)
{
    const QModelIndex current = m_runsTable->currentIndex();
    const int run = current.isValid() ? current.data(LearnerRunsModel::StoreRunRole).toInt() : -1;
    showLearner(store, summary, m_detail.key, m_detail.name, run, thresholdPercent, path);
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
                                 2 * fontMetrics().averageCharWidth());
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
        points.append(QPointF(double(i + 1), percentRight(record.correct)));
        words.append(QStringLiteral("run %1, %2: %3 %")
                         .arg(i + 1)
                         .arg(summaryDateText(record.completedAt))
                         .arg(percentRight(record.correct)));
    }
    m_scores->replace(points);
    const double last = std::max<double>(2, double(points.size()));
    m_runAxis->setRange(1, last);
    m_runAxis->setTickCount(std::min(int(last), 11));
    m_needsHelp->setName(QStringLiteral("Needs help below %1 %").arg(thresholdPercent));
    m_needsHelp->replace({QPointF(1, thresholdPercent), QPointF(last, thresholdPercent)});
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
