// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"

#include <QAbstractTableModel>

#include <array>

namespace summary {

class LearnersModel;

// The learners' latest scores by 10 % band, counted from a LearnersModel as it changes:
// ten rows ("0–9 %" to "90–100 %"), one column of learner counts, for the chart.
class ScoreBandsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ScoreBandsModel(const LearnersModel& learners, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int count(int band) const { return m_counts[std::size_t(band)]; }
    int most() const;

private:
    void recount();

    const LearnersModel& m_learners;
    std::array<int, ScoreBandCount> m_counts{};
};

} // namespace summary
