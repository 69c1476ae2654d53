// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/testing/summaryfixture.h"

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/scoring.h"

// Fills a run from the answer key, with `wrong` overriding single slots, and scores that same run,
// so the entry's answers and score agree.
QByteArray summaryEntry(const QString& learner, const QDateTime& completedAt,
                        const QMap<int, QString>& wrong)
{
    drill::RunState run;
    run.learnerName = learner;
    // Slots in `wrong` that the key lacks are never looked up; an empty text there still replaces
    // the key's.
    for (const drill::AnswerSlot& slot : drill::answerKey())
        run.setSlot(slot.slot, wrong.value(slot.slot, QString::fromLatin1(slot.key)));
    return drill::resultsEntryBytes(run, drill::score(run), completedAt);
}

QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    // Order and duplicates are kept.
    for (const char* text : utf8)
        list.append(QString::fromUtf8(text));
    return list;
}
