// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sampleentry.h"

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

// Makes the contents of the benchmarks' sample files: a filled-in run, scored and turned into
// entry bytes, or one unit repeated up to an exact size.
QByteArray sampleEntry(int run)
{
    drill::RunState state;
    state.learnerName = QStringLiteral("Ren\u00e9e %1").arg(run);
    for (const drill::AnswerSlot& slot : drill::answerKey())
        state.setSlot(slot.slot, QString::fromLatin1(slot.key));
    // Set after the loop, since it replaces the key's answer for slot 2.
    state.setSlot(2, QStringLiteral("caf\u00e9"));
    const QDateTime completedAt(QDate(2001, 5, 14), QTime(16, 2, 37));
    return drill::resultsEntryBytes(state, drill::score(state), completedAt);
}

bool writeRepeated(const QString& path, qint64 size, const QByteArray& unit)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The block holds whole units, so the pattern runs on from one block to the next; an empty
    // unit would never fill it.
    QByteArray block;
    while (block.size() < 1024 * 1024)
        block += unit;
    for (qint64 written = 0; written < size;) {
        const qint64 count =
            file.write(block.constData(), std::min<qint64>(block.size(), size - written));
        if (count <= 0)
            return false;
        written += count;
    }
    return file.flush();
}
