// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/discrimination.h"

#include <QString>

#include <optional>

namespace summary {

struct QuestionSummary;

// What a question's discrimination index tells a teacher.
enum class ItemQuality
{
    Unknown,         // no index: too few learners
    Separates,       // LowDiscrimination or more
    DoesNotSeparate, // near 0: strong and weak learners get it right about as often
    Reversed,        // below 0 as shown: weak learners get it right more often
};
ItemQuality itemQuality(std::optional<double> index);

// The words of a quality, as the table's legend and a screen reader give them: "does not
// separate strong from weak learners"; empty for Unknown and Separates.
QString itemQualityWords(ItemQuality quality);
// One or two sentences on what the index means for the question, for its tooltip.
QString itemQualityExplanation(ItemQuality quality);

// The facility of a question: the share of the runs counted that got it right, in %.
double facilityPercent(const QuestionSummary& question, int runCount);
// "87 %": a share rounded to a whole per cent; "–" when there is nothing to share.
QString percentText(std::optional<double> percent);

} // namespace summary
