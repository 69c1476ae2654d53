// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/screens/summarycharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace launcher {

namespace {

// Builds two bar charts once and afterwards changes only their values, the learner axis and the
// descriptions. A summary enters through setSummary(), which draws it at once when the widget is
// visible and otherwise keeps it in m_pending for showEvent(). draw() works out both charts'
// values, passes them to setValues() and puts the same figures into words. The bar sets and the
// learner axis made in the constructor are what draw() changes later, so they must live as long as
// the widget.
QChartView* barChart(const QString& title, QBarSet* set, QAbstractAxis* categoryAxis,
                     QValueAxis* valueAxis, QWidget* parent)
{
    auto* series = new QBarSeries;
    // Ownership passes up the chain: the series takes the set, the chart takes the series and the
    // axes, and the view takes the chart. Nothing here needs deleting by hand.
    series->append(set);
    series->setBarWidth(0.8);
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    // An axis can be attached only once both it and the series belong to the chart, hence
    // addSeries() and addAxis() first.
    series->attachAxis(categoryAxis);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    // Lets the keyboard reach the chart, so that its accessible description can be read out.
    view->setFocusPolicy(Qt::StrongFocus);
    view->setAccessibleName(title);
    return view;
}

// Changes only the bars whose values changed, so a run added to the file redraws little.
void setValues(QBarSet* set, const QList<qreal>& values)
{
    // The set starts empty, so the first drawing takes this path; later ones with the same number
    // of bars go to the loop below.
    if (set->count() != values.size()) {
        set->remove(0, set->count());
        set->append(values);
        return;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (set->at(i) != values[i])
            set->replace(i, values[i]);
    }
}

} // namespace

SummaryCharts::SummaryCharts(QWidget* parent) : QWidget(parent)
{
    auto* bandNames = new QBarCategoryAxis;
    for (int band = 0; band < 10; ++band)
        bandNames->append(bandText(band).chopped(2)); // the axis title says "%"
    bandNames->setTitleText(QStringLiteral("Latest score, %"));
    // Fifty-four bars leave no room for every number: one at the first question and at
    // every fifth, under its bar (bar n - 1 stands at n - 1).
    auto* questionNames = new QCategoryAxis;
    questionNames->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bars are centred on 0 to 53, and the extra half on each side keeps the first and last from
    // being cut.
    questionNames->setRange(-0.5, drill::SlotCount - 0.5);
    // The slots must ascend: QCategoryAxis ignores a category whose value is not above the last
    // one's.
    for (int slot : {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 54})
        questionNames->append(QString::number(slot), slot - 1);
    questionNames->setTitleText(QStringLiteral("Question"));

    m_bands = new QBarSet(QStringLiteral("Learners"));
    m_bandsAxis = new QValueAxis;
    m_bandsAxis->setLabelFormat(QStringLiteral("%.0f"));
    // Dynamic ticks are counted from the anchor in steps of the interval that draw() sets, so they
    // fall on whole learners.
    m_bandsAxis->setTickType(QValueAxis::TicksDynamic);
    m_bandsAxis->setTickAnchor(0);
    m_bandsAxis->setTitleText(QStringLiteral("Learners"));
    m_bandsView =
        barChart(QStringLiteral("Learners' latest scores"), m_bands, bandNames, m_bandsAxis, this);
    m_bandsView->setObjectName(QStringLiteral("bandsChart"));

    m_questions = new QBarSet(QStringLiteral("Wrong %"));
    auto* percentAxis = new QValueAxis;
    // The range is fixed, so bar heights can be compared from one summary to the next.
    percentAxis->setRange(0, 100);
    percentAxis->setLabelFormat(QStringLiteral("%.0f %%"));
    percentAxis->setTitleText(QStringLiteral("Wrong %"));
    m_questionsView = barChart(QStringLiteral("Wrong % by question"), m_questions, questionNames,
                               percentAxis, this);
    m_questionsView->setObjectName(QStringLiteral("questionsChart"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bandsView, 1);
    layout->addWidget(m_questionsView, 1);
}

void SummaryCharts::setSummary(const ClassSummary& summary)
{
    if (isVisible()) {
        // Drops any summary still waiting, so that an older one cannot be drawn over this one at
        // the next show.
        m_pending.reset();
        draw(summary);
    } else {
        m_pending = summary;
    }
}

void SummaryCharts::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_pending) {
        draw(*m_pending);
        // Reset only after drawing, because draw() works on a reference into m_pending.
        m_pending.reset();
    }
}

void SummaryCharts::draw(const ClassSummary& summary)
{
    const std::array<int, 10> bands = latestScoreBands(summary);
    QList<qreal> bandValues;
    QStringList bandWords;
    for (int band = 0; band < 10; ++band) {
        bandValues.append(bands[std::size_t(band)]);
        bandWords.append(
            QStringLiteral("%1: %2").arg(bandText(band)).arg(bands[std::size_t(band)]));
    }
    setValues(m_bands, bandValues);
    const int most = *std::max_element(bands.begin(), bands.end());
    // Whole learners on the axis, at most about ten steps.
    const int step = std::max(1, (most + 9) / 10);
    m_bandsAxis->setTickInterval(step);
    // The top is rounded up to a whole step: 23 with step 3 gives 24, so eight steps. With no
    // learners it is 1, which keeps the range from being empty.
    m_bandsAxis->setRange(0, std::max(step, (most + step - 1) / step * step));
    const QString bandsText =
        QStringLiteral("Learners by latest score: ") + bandWords.join(QStringLiteral("; "));
    m_bandsView->setAccessibleDescription(bandsText);
    m_bandsView->setToolTip(bandsText);

    QList<qreal> wrongValues;
    QStringList wrongWords;
    // Bars take the order of summary.questions, which must run by slot for each bar to stand over
    // its own label.
    for (const QuestionSummary& question : summary.questions) {
        wrongValues.append(question.wrongPercent);
        wrongWords.append(
            QStringLiteral("Q%1: %2 %").arg(question.slot).arg(oneDecimal(question.wrongPercent)));
    }
    setValues(m_questions, wrongValues);
    const QString questionsText =
        QStringLiteral("Wrong % by question: ") + wrongWords.join(QStringLiteral("; "));
    m_questionsView->setAccessibleDescription(questionsText);
    m_questionsView->setToolTip(questionsText);
}

} // namespace launcher
