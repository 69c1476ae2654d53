// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/answerscsv.h"

#include "summary/core/classsummary.h"
#include "summary/core/csvtext.h"

namespace launcher {

QByteArray answersCsvText(const std::vector<AnswersRow>& runs)
{
    QStringList fields{QStringLiteral("Learner"), QStringLiteral("Completed"),
                       QStringLiteral("Correct"), QStringLiteral("Wrong")};
    for (int slot = 1; slot <= drill::SlotCount; ++slot)
        fields.append(QStringLiteral("Q%1").arg(slot));
    QString csv = csvRecord(fields);
    for (const AnswersRow& run : runs) {
        const int correct = int(run.right.count());
        fields = {run.learner, summaryDateText(run.completedAt), QString::number(correct),
                  QString::number(drill::SlotCount - correct)};
        for (int slot = 1; slot <= drill::SlotCount; ++slot)
            fields.append(run.right.test(std::size_t(slot - 1)) ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
        csv += csvRecord(fields);
    }
    return csv.toUtf8();
}

} // namespace launcher
