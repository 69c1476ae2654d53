// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/core/itemquality.h"
#include "summary/screens/summarytable.h"

#include <QIcon>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace summary {

class QuestionsModel final : public SummaryTableOf<QuestionsModel>
{
    Q_OBJECT
    friend SummaryTableOf<QuestionsModel>;

public:
    enum Column
    {
        Question,
        Drill,
        Sentence,
        RightAnswer,
        Wrong,
        WrongPercent,
        Facility,
        Discrimination,
        CommonWrong,
        ColumnCount
    };

    using SummaryTableOf::SummaryTableOf;

    // Row n - 1 is slot n (once a summary was set), whatever the sort shown. `runCount`: the
    // runs counted, of which Facility gives the share right.
    void setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions, int runCount);
    // Each question's discrimination index (slot n at [n - 1]; none with too few learners).
    void setDiscrimination(const std::array<std::optional<double>, drill::SlotCount>& indices);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row
    {
        QuestionSummary question;
        QString commonWrong; // as shown
        int runCount = 0;
        std::optional<double> discrimination;
        int sentenceRank = 0;
        int commonWrongRank = 0;
    };
    static const SummaryColumn<QuestionsModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }

    std::vector<Row> m_rows;
};

// The icon the Questions table marks a discrimination of `quality` with (null for none), as
// its legend shows it.
QIcon itemQualityIcon(ItemQuality quality);
// What the legend says beside that icon, on screen and under the printed table:
// "Discrimination: does not separate strong from weak learners".
QString itemQualityLegend(ItemQuality quality);

} // namespace summary
