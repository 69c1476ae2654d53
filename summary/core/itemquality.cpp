// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/itemquality.h"

#include "summary/core/classsummary.h"

#include <cmath>

namespace summary {

ItemQuality itemQuality(std::optional<double> index)
{
    // The order of the tests matters: a negative index is also below LowDiscrimination, so
    // Reversed has to be decided before the low test. An index of -0.01 is Reversed, while -0.004
    // is shown as 0.00 and goes on to the low test.
    if (!index)
        return ItemQuality::Unknown;
    // As shown, with two decimals: what shows no minus sign is not below 0.
    if (*index <= -0.005)
        return ItemQuality::Reversed;
    // The limit itself separates: 0.2 gives Separates, 0.19 gives DoesNotSeparate.
    return isLowDiscrimination(index) ? ItemQuality::DoesNotSeparate : ItemQuality::Separates;
}

QString itemQualityWords(ItemQuality quality)
{
    // There is no default, so a compiler that checks enum switches can point out a quality added
    // later and not handled here.
    switch (quality) {
    case ItemQuality::DoesNotSeparate:
        return QLatin1String(LowDiscriminationText);
    case ItemQuality::Reversed:
        return QStringLiteral("weaker learners get it right more often than stronger ones: "
                              "check the question and its key");
    case ItemQuality::Unknown:
    case ItemQuality::Separates:
        break;
    }
    return QString();
}

QString itemQualityExplanation(ItemQuality quality)
{
    switch (quality) {
    case ItemQuality::Unknown:
        // The number comes from the constant that discriminationIndices() tests, so text and rule
        // change together.
        return QStringLiteral("Too few learners for the discrimination index: it needs the "
                              "latest runs of %1.")
            .arg(MinLearnersForDiscrimination);
    case ItemQuality::Separates:
        return QStringLiteral("Share right among the best 27 % of learners minus the share "
                              "right among the weakest 27 % (latest runs; none with fewer than "
                              "%1 learners).")
            .arg(MinLearnersForDiscrimination);
    case ItemQuality::DoesNotSeparate:
        return QStringLiteral("This question %1: strong and weak learners get it right about "
                              "as often.")
            .arg(QLatin1String(LowDiscriminationText));
    case ItemQuality::Reversed:
        return QStringLiteral("Weaker learners get this question right more often than "
                              "stronger ones. That is often the sign of a question or a key "
                              "that can be read two ways: check the question and its key.");
    }
    return QString();
}

double facilityPercent(const QuestionSummary& question, int runCount)
{
    // No runs gives 0 instead of a division by zero. The 100.0 makes the sum floating-point: 3
    // wrong in 8 runs is 62.5, not 62.
    return runCount == 0 ? 0 : 100.0 * (runCount - question.wrong) / runCount;
}

QString percentText(std::optional<double> percent)
{
    if (!percent)
        return QStringLiteral("\u2013");
    // lround() takes halves away from zero, so 62.5 is shown as "63 %".
    return QStringLiteral("%1 %").arg(std::lround(*percent));
}

} // namespace summary
