#include "sampleentry.h"

#include "drill/core/answerkey.h"
#include "drill/core/resultsentry.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"

#include <QDateTime>

QByteArray sampleEntry(int run)
{
    drill::RunState state;
    state.learnerName = QStringLiteral("Ren\u00e9e %1").arg(run);
    for (const drill::AnswerSlot& slot : drill::answerKey())
        state.setSlot(slot.slot, QString::fromLatin1(slot.key));
    state.setSlot(2, QStringLiteral("caf\u00e9"));
    const QDateTime completedAt(QDate(2001, 5, 14), QTime(16, 2, 37));
    return drill::resultsEntryBytes(state, drill::score(state), completedAt);
}
