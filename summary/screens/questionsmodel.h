// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/screens/summarytable.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace launcher {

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
        Discrimination,
        CommonWrong,
        ColumnCount
    };

    using SummaryTableOf::SummaryTableOf;

    // Row n - 1 is slot n (once a summary was set), whatever the sort shown.
    void setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions);
    // Each question's discrimination index (slot n at [n - 1]; none with too few learners).
    void setDiscrimination(const std::array<std::optional<double>, drill::SlotCount>& indices);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row
    {
        QuestionSummary question;
        QString commonWrong; // as shown
        std::optional<double> discrimination;
        int sentenceRank = 0;
        int commonWrongRank = 0;
    };
    static const SummaryColumn<QuestionsModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }

    std::vector<Row> m_rows;
};

} // namespace launcher
