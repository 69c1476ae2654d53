// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/mixups.h"
#include "summary/screens/summarytable.h"

#include <QList>
#include <QString>

#include <vector>

namespace summary {

// The Mix-ups table: one row a pair of a right word and the word written in its place. A
// pair keeps its row from summary to summary; sorted by Times, equal counts stand in the one
// order of mixupBefore().
class MixupsModel final : public SummaryTableOf<MixupsModel>
{
    Q_OBJECT
    friend SummaryTableOf<MixupsModel>;

public:
    enum Column
    {
        RightWord,
        Written,
        Times,
        Runs,
        Learners,
        Questions,
        ColumnCount
    };

    using SummaryTableOf::SummaryTableOf;

    // `mixups` in mixupBefore() order, as the summary gives them.
    void setMixups(const QList<Mixup>& mixups);
    // The questions (slots) of the mix-up of row `row`.
    QList<int> questionsOf(int row) const { return m_rows[std::size_t(row)].mixup.questions(); }

    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row
    {
        Mixup mixup;
        int rank = 0;      // in mixupBefore() order
        int rankCount = 1; // rows ranked
        int rightRank = 0; // the words' places in the order of names
        int writtenRank = 0;
    };
    static const SummaryColumn<MixupsModel> Columns[ColumnCount];

    const Row& row(int row) const { return m_rows[std::size_t(row)]; }

    std::vector<Row> m_rows;
};

// "Q36, Q40, Q52"
QString questionsText(const QList<int>& slots);

} // namespace summary
