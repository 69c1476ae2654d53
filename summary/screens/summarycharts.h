// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

class QChartView;
class QValueAxis;
class QVBarModelMapper;

namespace summary {

class QuestionsModel;
class ScoreBandsModel;

// The Charts tab: learners' latest scores by 10 % band, and the wrong % of each of the 54
// questions, drawn from the same models as the tables (through bar model mappers). Each
// chart also gives its numbers in words to a screen reader (its accessible description)
// and as a tool tip.
class SummaryCharts final : public QWidget
{
    Q_OBJECT

public:
    SummaryCharts(ScoreBandsModel& bands, QuestionsModel& questions, QWidget* parent = nullptr);

    QChartView* bandsChart() const { return m_bandsView; }
    QChartView* questionsChart() const { return m_questionsView; }
    // Both charts with their present numbers as pictures `size` large, for a printout.
    QList<QImage> pictures(QSize size);

protected:
    // The charts follow their models only while shown: a summary that follows a growing
    // file changes often, and hidden charts need no redraw.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void describeBands();
    void describeQuestions();

    ScoreBandsModel& m_bands;
    QuestionsModel& m_questions;
    QChartView* m_bandsView = nullptr;
    QVBarModelMapper* m_bandsMapper = nullptr;
    QValueAxis* m_bandsAxis = nullptr;
    QChartView* m_questionsView = nullptr;
    QVBarModelMapper* m_questionsMapper = nullptr;
};

} // namespace summary
