// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/summarydetail.h"
#include "summary/screens/summarytable.h"

#include <vector>

namespace summary {

// Who gave a question's wrong answers in their latest run (a question's view): a district's
// hundred thousand rows, made and ranked on a worker (rows()) and taken in one step.
class LatestAnswersModel final : public SummaryTableOf<LatestAnswersModel>
{
    Q_OBJECT
    friend SummaryTableOf<LatestAnswersModel>;

public:
    enum Column
    {
        Answer,
        Learner,
        ColumnCount
    };

    struct Row
    {
        LatestWrongAnswer latest;
        int order = 0;    // in the detail's order: by answer as listed, then by name
        int nameRank = 0; // in the order of learners' names
    };

    using SummaryTableOf::SummaryTableOf;

    // The rows of `latest` (in the detail's order), ranked; work for a worker.
    static std::vector<Row> rowsOf(const QList<LatestWrongAnswer>& latest);
    void setRows(std::vector<Row> rows);
    void clear() { setRows({}); }

    QVariant data(const QModelIndex& index, int role) const override;

private:
    static const SummaryColumn<LatestAnswersModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }

    std::vector<Row> m_rows;
};

} // namespace summary
