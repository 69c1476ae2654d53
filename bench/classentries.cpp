// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "classentries.h"

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"

#include <QDateTime>

namespace {

// A small, fixed pseudo-random sequence, so every file is the same.
quint32 mix(quint32 value)
{
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}

const char* const WrongAnswers[] = {"for", "four", "fore", "there", "their", "", "by", "buy"};

} // namespace

QByteArray classEntry(int run, int learners)
{
    const int learner = run % learners;
    const int round = run / learners;
    drill::RunState state;
    state.learnerName = QStringLiteral("Student %1").arg(learner + 1);
    // Learners differ in how often they slip, and they get a little better each round.
    const int slipPerThousand = std::max(20, 60 + 25 * (learner % 10) - 5 * (round % 20));
    for (const drill::AnswerSlot& slot : drill::answerKey()) {
        const quint32 roll = mix(quint32(run) * 977u + quint32(slot.slot));
        // The later drills are harder.
        const int chance = slipPerThousand + slot.slot * 3;
        if (int(roll % 1000u) < chance)
            state.setSlot(slot.slot, QString::fromLatin1(WrongAnswers[(roll >> 12) % 8u]));
        else
            state.setSlot(slot.slot, QString::fromLatin1(slot.key).toLower());
    }
    const QDate day = QDate(2026, 9, 1).addDays(round + 2 * (round / 5));
    const QTime time = QTime(8, 30).addSecs(learner * 97 + int(mix(quint32(run)) % 60u));
    return drill::resultsEntryBytes(state, drill::score(state), QDateTime(day, time));
}
