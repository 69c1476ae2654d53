// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>

class QChart;

namespace summary {

// The chart drawn at `size` (device-independent pixels) in black on white, at twice that many
// pixels so that it prints sharp; the chart's own size is given back afterwards.
QImage chartPicture(QChart& chart, QSize size);

} // namespace summary
