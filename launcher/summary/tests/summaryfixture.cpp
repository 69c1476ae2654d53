// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summaryfixture.h"

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/scoring.h"

#include <QFile>

// Builds results entries for tests and puts bytes into files. An entry takes the same way as a
// real run: a run state is filled, scored and turned into bytes by the drill's own functions. Both
// file writers go through one helper and differ only in the open mode.
QByteArray summaryEntry(const QString& learner, const QDateTime& completedAt,
                        const QMap<int, QString>& wrong)
{
    drill::RunState run;
    run.learnerName = learner;
    // A slot missing from `wrong` gets the key's own answer, so an empty map answers every slot by
    // the key.
    for (const drill::AnswerSlot& slot : drill::answerKey())
        run.setSlot(slot.slot, wrong.value(slot.slot, QString::fromLatin1(slot.key)));
    return drill::resultsEntryBytes(run, drill::score(run), completedAt);
}

static bool put(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    // QFile buffers what it is given, so a failed write may show only at the flush; its result
    // counts too.
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size() && file.flush();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    return put(path, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

bool appendToFile(const QString& path, const QByteArray& bytes)
{
    return put(path, bytes, QIODevice::Append);
}
