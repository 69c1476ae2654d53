// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summarycharts.h"

#include "summary/screens/chartlook.h"
#include "summary/screens/chartpicture.h"
#include "summary/screens/questionsmodel.h"
#include "summary/screens/scorebandsmodel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QScrollArea>
#include <QVBarModelMapper>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace summary {

namespace {

// A chart's height, in lines of text: its title, its axes' labels and titles, and bars.
constexpr int ChartLines = 16;

// Puts a series and its two axes into a chart and gives back a view of it. The chart takes over
// the series and the axes, the view takes over the chart, and `parent` owns the view, so callers
// keep plain pointers and delete nothing. The bars come later, from a mapper.
QChartView* barChart(const QString& title, QBarSeries* series, QAbstractAxis* categoryAxis,
                     QValueAxis* valueAxis, QWidget* parent)
{
    series->setBarWidth(0.8);
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    // An axis can be attached only once it and the series both belong to the chart, so each
    // addAxis() comes before its attachAxis().
    series->attachAxis(categoryAxis);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setAccessibleName(title);
    followPalette(*view);
    return view;
}

// A bar for each row of `column` of a model.
QVBarModelMapper* columnMapper(QBarSeries* series, int column, QObject* parent)
{
    // The same first and last column makes one bar set. No model is set here: showEvent() and
    // pictures() do that.
    auto* mapper = new QVBarModelMapper(parent);
    mapper->setFirstBarSetColumn(column);
    mapper->setLastBarSetColumn(column);
    mapper->setSeries(series);
    return mapper;
}

} // namespace

// Both charts are built before the first describeBands() and describeQuestions(), which write to
// the views and to m_bandsAxis. The two models are held by reference and must outlive the use of
// this widget.
SummaryCharts::SummaryCharts(ScoreBandsModel& bands, QuestionsModel& questions, QWidget* parent)
    : QWidget(parent), m_bands(bands), m_questions(questions)
{
    auto* bandNames = new QBarCategoryAxis;
    for (int band = 0; band < bands.rowCount(); ++band)
        bandNames->append(bandText(band).chopped(2)); // the axis title says "%"
    bandNames->setTitleText(QStringLiteral("Latest score, %"));
    // Fifty-four bars leave no room for every number: one at the first question and at
    // every fifth, under its bar (bar n - 1 stands at n - 1).
    auto* questionNames = new QCategoryAxis;
    questionNames->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a step of room at each end: bars 0.8 wide at 0 and 53 reach from -0.4 to 53.4, inside
    // -0.5 to 53.5.
    questionNames->setRange(-0.5, drill::SlotCount - 0.5);
    // The values must rise, as the axis refuses one that is not above the last. Question 5 is put
    // at 4.
    for (int slot : {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 54})
        questionNames->append(QString::number(slot), slot - 1);
    questionNames->setTitleText(QStringLiteral("Question"));

    auto* bandsSeries = new QBarSeries;
    m_bandsAxis = new QValueAxis;
    m_bandsAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_bandsAxis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0 in steps of the interval that describeBands() sets.
    m_bandsAxis->setTickAnchor(0);
    m_bandsAxis->setTitleText(QStringLiteral("Learners"));
    m_bandsView = barChart(QStringLiteral("Learners' latest scores"), bandsSeries, bandNames,
                           m_bandsAxis, this);
    m_bandsView->setObjectName(QStringLiteral("bandsChart"));
    m_bandsMapper = columnMapper(bandsSeries, 0, this);

    auto* questionsSeries = new QBarSeries;
    auto* percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    percentAxis->setLabelFormat(QStringLiteral("%.0f %%"));
    percentAxis->setTitleText(QStringLiteral("Wrong %"));
    m_questionsView = barChart(QStringLiteral("Wrong % by question"), questionsSeries,
                               questionNames, percentAxis, this);
    m_questionsView->setObjectName(QStringLiteral("questionsChart"));
    m_questionsMapper = columnMapper(questionsSeries, QuestionsModel::WrongPercent, this);

    // The band model keeps its rows and reports new counts through dataChanged alone, while
    // questions can also come and go.
    connect(&bands, &QAbstractItemModel::dataChanged, this, &SummaryCharts::describeBands);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&questions, signal, this, &SummaryCharts::describeQuestions);
    connect(&questions, &QAbstractItemModel::dataChanged, this, &SummaryCharts::describeQuestions);
    connect(&questions, &QAbstractItemModel::modelReset, this, &SummaryCharts::describeQuestions);
    // The signals tell of later changes only, so the present numbers are described once here.
    describeBands();
    describeQuestions();

    // Each chart keeps room for its titles and labels, whatever the scale: when the two do
    // not fit the tab, it scrolls.
    const int chartHeight = fontMetrics().height() * ChartLines;
    m_bandsView->setMinimumHeight(chartHeight);
    m_questionsView->setMinimumHeight(chartHeight);
    // Made without a parent: setWidget() below hands it to the scroll area, and its layout moves
    // both views into it.
    auto* charts = new QWidget;
    auto* chartsLayout = new QVBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    chartsLayout->addWidget(m_bandsView, 1);
    chartsLayout->addWidget(m_questionsView, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(charts);
    // The charts grow with a tall tab and stop shrinking at their minimum height, from where the
    // area scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void SummaryCharts::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_bandsMapper->setModel(&m_bands);
    m_questionsMapper->setModel(&m_questions);
}

void SummaryCharts::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Without a model the mapper follows no changes. The descriptions still do, since they are
    // connected to the models directly.
    m_bandsMapper->setModel(nullptr);
    m_questionsMapper->setModel(nullptr);
}

// Hidden charts have no model, so both are given theirs for the drawing and lose them again after
// it. The list holds the bands first, then the questions, the order in which a printout expects
// them.
QList<QImage> SummaryCharts::pictures(QSize size)
{
    const bool shown = isVisible();
    m_bandsMapper->setModel(&m_bands);
    m_questionsMapper->setModel(&m_questions);
    QList<QImage> pictures{chartPicture(*m_bandsView->chart(), size),
                           chartPicture(*m_questionsView->chart(), size)};
    if (!shown) {
        m_bandsMapper->setModel(nullptr);
        m_questionsMapper->setModel(nullptr);
    }
    return pictures;
}

void SummaryCharts::describeBands()
{
    QStringList words;
    for (int band = 0; band < m_bands.rowCount(); ++band)
        words.append(QStringLiteral("%1: %2").arg(bandText(band)).arg(m_bands.count(band)));
    // Whole learners on the axis, at most about ten steps.
    const int most = m_bands.most();
    // Both divisions round up. For 37 learners the step is (37 + 9) / 10 = 4 and the top (37 + 3)
    // / 4 * 4 = 40, ten steps. With no learners the step and the top are both 1, so the axis still
    // has a range.
    const int step = std::max(1, (most + 9) / 10);
    m_bandsAxis->setTickInterval(step);
    m_bandsAxis->setRange(0, std::max(step, (most + step - 1) / step * step));
    const QString text =
        QStringLiteral("Learners by latest score: ") + words.join(QStringLiteral("; "));
    m_bandsView->setAccessibleDescription(text);
    m_bandsView->setToolTip(text);
}

void SummaryCharts::describeQuestions()
{
    QStringList words;
    for (int row = 0; row < m_questions.rowCount(); ++row) {
        // The texts are those the table displays, such as "Q7: 12.5 %". One arg() call fills in
        // both, so a percent sign in the first is not taken for a place marker.
        words.append(
            QStringLiteral("%1: %2 %")
                .arg(m_questions.index(row, QuestionsModel::Question).data().toString(),
                     m_questions.index(row, QuestionsModel::WrongPercent).data().toString()));
    }
    const QString text = QStringLiteral("Wrong % by question: ") + words.join(QStringLiteral("; "));
    m_questionsView->setAccessibleDescription(text);
    m_questionsView->setToolTip(text);
}

} // namespace summary
