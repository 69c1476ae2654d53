// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/mixups.h"

#include <QChartView>
#include <QImage>
#include <QList>

class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

namespace summary {

// The ten largest mix-ups as horizontal bars, the largest at the top: how many times each
// word was written for the right one. It also gives its numbers in words to a screen reader
// (its accessible description) and as a tool tip.
class MixupsChart final : public QChartView
{
    Q_OBJECT

public:
    static constexpr int Largest = 10;

    explicit MixupsChart(QWidget* parent = nullptr);

    // `mixups` in mixupBefore() order, as the summary gives them. A summary that leaves the
    // ten as they were costs nothing; a hidden chart is redrawn when shown.
    void setMixups(const QList<Mixup>& mixups);
    // The chart with its present bars as a picture `size` large, for a printout.
    QImage picture(QSize size);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw();

    QList<Mixup> m_largest; // the ten, largest first
    bool m_drawn = true;    // the bars show m_largest
    QBarSet* m_times = nullptr;
    QBarCategoryAxis* m_pairs = nullptr;
    QValueAxis* m_axis = nullptr;
};

} // namespace summary
