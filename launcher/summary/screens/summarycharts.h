// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/summary/core/classsummary.h"

#include <QWidget>

#include <optional>

class QBarSet;
class QBarCategoryAxis;
class QChartView;
class QValueAxis;

namespace launcher {

// The Charts tab: learners' latest scores by 10 % band, and the wrong % of each of the 54
// questions. Each chart also gives its numbers in words to a screen reader (its accessible
// description) and as a tool tip.
class SummaryCharts final : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryCharts(QWidget* parent = nullptr);

    // Drawn at once while the charts are shown, otherwise when they are next shown: a
    // summary that follows a growing file changes often, and hidden charts need no redraw.
    void setSummary(const ClassSummary& summary);

    QChartView* bandsChart() const { return m_bandsView; }
    QChartView* questionsChart() const { return m_questionsView; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw(const ClassSummary& summary);

    std::optional<ClassSummary> m_pending;
    QChartView* m_bandsView = nullptr;
    QBarSet* m_bands = nullptr;
    QValueAxis* m_bandsAxis = nullptr;
    QChartView* m_questionsView = nullptr;
    QBarSet* m_questions = nullptr;
};

} // namespace launcher
