// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/chartlook.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLegend>

namespace summary {

namespace {

// `share` of the way from `from` to `to`.
QColor between(const QColor& from, const QColor& to, double share)
{
    // Adding 0.5 before the cut to int rounds to the nearest value: a quarter of the way from 0 to
    // 255 is 63.75, which gives 64, not 63.
    const auto mix = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The watched view is also the parent, so the filter is deleted with it and needs no other owner.
class PaletteFollower final : public QObject
{
public:
    explicit PaletteFollower(QChartView& view) : QObject(&view), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The chart is fetched at each change, so one set on the view later is recoloured too.
        if (watched == &m_view && event->type() == QEvent::PaletteChange && m_view.chart())
            colourChart(*m_view.chart(), m_view.palette());
        // False passes the event on, so the view still handles its own palette change.
        return false;
    }

private:
    QChartView& m_view;
};

} // namespace

void colourChart(QChart& chart, const QPalette& palette)
{
    // Naming the Active group gives the same colours whatever group the palette currently stands
    // in.
    const QColor back = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    // The grid stays fainter than the axis lines: on paper each channel is 191 for the grid, 102
    // for the lines.
    const QColor grid = between(back, text, 0.25);
    const QColor line = between(back, text, 0.6);
    chart.setBackgroundBrush(back);
    chart.setBackgroundPen(QPen(grid));
    chart.setTitleBrush(text);
    chart.legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(line);
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
    }
}

void followPalette(QChartView& view)
{
    // The filter acts only on later changes, so the present colours are set here.
    if (view.chart())
        colourChart(*view.chart(), view.palette());
    view.installEventFilter(new PaletteFollower(view));
}

QPalette paperPalette()
{
    // The arguments are the button and window colours; Qt picks black text because the window is
    // light.
    return QPalette(Qt::black, Qt::white);
}

} // namespace summary
