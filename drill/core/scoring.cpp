// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/scoring.h"

#include "drill/core/answerkey.h"
#include "drill/core/checking.h"

namespace drill {

Score score(const RunState& run)
{
    Score result;
    result.asked = float(SlotCount);
    for (const AnswerSlot& slot : answerKey()) {
        // Only Verdict::Correct counts, so a slot left empty or holding "?" ends up in wrong,
        // which is found by subtraction: 50 correct of 54 asked leaves 4.
        const bool right =
            verdict(run.slot(slot.slot), QString::fromUtf8(slot.key)) == Verdict::Correct;
        result.results.at(std::size_t(slot.slot - 1)) = right ? 1 : 0;
        result.correct += float(right ? 1 : 0);
    }
    result.wrong = result.asked - result.correct;
    return result;
}

} // namespace drill
