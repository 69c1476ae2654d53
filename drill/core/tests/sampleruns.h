// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/answerkey.h"
#include "drill/core/runstate.h"

#include <QDateTime>

// Runs for the results entry's tests: 14 May 2001, 16:02:37, as in the example entry.
inline const QDateTime CompletedAt(QDate(2001, 5, 14), QTime(16, 2, 37));

// A run with every slot holding its key.
inline drill::RunState allRight(const QString& name)
{
    drill::RunState run;
    run.learnerName = name;
    for (const drill::AnswerSlot& slot : drill::answerKey())
        run.setSlot(slot.slot, QString::fromUtf8(slot.key));
    return run;
}
