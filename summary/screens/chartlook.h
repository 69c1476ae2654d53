// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>

class QChart;
class QChartView;

namespace summary {

// Draws `chart` in the colours of `palette`: its background the window colour; titles,
// labels and the legend in the window's text colour; axis lines and grid between the two.
// Bars and lines keep the colours they have, which read on light and dark alike.
void colourChart(QChart& chart, const QPalette& palette);

// Keeps the chart of `view` in the view's colours, also when the desktop's colour scheme
// changes while it is shown, as the rest of the window follows it.
void followPalette(QChartView& view);

// The colours of paper: black on white.
QPalette paperPalette();

} // namespace summary
