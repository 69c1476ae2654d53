// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/mixupschart.h"

#include "summary/screens/chartlook.h"
#include "summary/screens/chartpicture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace summary {

namespace {

// "'your' for 'you're'", as the mix-up's line says it.
QString pairText(const Mixup& mixup)
{
    return QStringLiteral("'%1' for '%2'")
        .arg(mixup.words.written.toLower(), mixup.words.right.toLower());
}

// Whole times on the axis, in about five steps of 1, 2 or 5 times a power of ten, so that
// the numbers fit under bars beside a table.
int tickStep(int most)
{
    int power = 1;
    while (power * 10 <= most / 5)
        power *= 10;
    for (const int step : {power, 2 * power, 5 * power}) {
        if (step * 5 >= most)
            return step;
    }
    return 10 * power;
}

} // namespace

MixupsChart::MixupsChart(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("mixupsChart"));
    const QString title = QStringLiteral("The %1 largest mix-ups, by times written").arg(Largest);
    m_times = new QBarSet(QStringLiteral("Times"));
    auto* series = new QHorizontalBarSeries;
    series->append(m_times);
    series->setBarWidth(0.7);
    // The view's own chart: another set in its place would leave this one to nobody.
    QChart* chart = this->chart();
    chart->setTitle(title);
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    // Ten bars with their words beside them need the height a tab gives: little of it goes to
    // margins.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(4, 4, 12, 4));
    chart->setBackgroundRoundness(0);
    m_pairs = new QBarCategoryAxis;
    // A pair's words are the chart's point: never cut to "…" (the axis takes the room).
    m_pairs->setTruncateLabels(false);
    m_axis = new QValueAxis;
    m_axis->setLabelFormat(QStringLiteral("%.0f"));
    m_axis->setTickType(QValueAxis::TicksDynamic);
    m_axis->setTickAnchor(0);
    chart->addAxis(m_pairs, Qt::AlignLeft);
    chart->addAxis(m_axis, Qt::AlignBottom);
    series->attachAxis(m_pairs);
    series->attachAxis(m_axis);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    followPalette(*this);
    draw();
}

void MixupsChart::setMixups(const QList<Mixup>& mixups)
{
    const QList<Mixup> largest = mixups.first(std::min<qsizetype>(Largest, mixups.size()));
    if (largest == m_largest)
        return;
    m_largest = largest;
    m_drawn = false;
    if (isVisible())
        draw();
}

void MixupsChart::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    if (!m_drawn)
        draw();
}

QImage MixupsChart::picture(QSize size)
{
    if (!m_drawn)
        draw();
    return chartPicture(*chart(), size);
}

// The bars go up the axis, so the largest is put in last to stand at the top.
void MixupsChart::draw()
{
    m_drawn = true;
    QStringList pairs;
    QList<qreal> times;
    QStringList words;
    int most = 0;
    for (auto mixup = m_largest.crbegin(); mixup != m_largest.crend(); ++mixup) {
        pairs.append(pairText(*mixup));
        times.append(mixup->count);
        most = std::max(most, mixup->count);
    }
    for (const Mixup& mixup : m_largest)
        words.append(QStringLiteral("%1: %2").arg(pairText(mixup)).arg(mixup.count));
    // A run appended mostly changes counts only: the bars change length, the words stay, and
    // the chart is not laid out anew.
    if (pairs == m_pairs->categories()) {
        for (qsizetype bar = 0; bar < times.size(); ++bar) {
            if (m_times->at(int(bar)) != times[bar])
                m_times->replace(int(bar), times[bar]);
        }
    } else {
        m_times->remove(0, m_times->count());
        m_pairs->clear();
        m_pairs->append(pairs);
        m_times->append(times);
    }
    const int step = tickStep(most);
    const int top = std::max(step, (most + step - 1) / step * step);
    if (m_axis->tickInterval() != step || m_axis->max() != top) {
        m_axis->setTickInterval(step);
        m_axis->setRange(0, top);
    }
    const QString text = m_largest.isEmpty()
                             ? QStringLiteral("No mix-ups in the runs counted.")
                             : QStringLiteral("The %1 largest mix-ups: ").arg(Largest) +
                                   words.join(QStringLiteral("; "));
    setAccessibleDescription(text);
    setToolTip(text);
}

} // namespace summary
