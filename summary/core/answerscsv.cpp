// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/answerscsv.h"

#include "summary/core/classsummary.h"
#include "summary/core/csvtext.h"

#include <algorithm>

namespace summary {

// Sorts a summary's runs into rows, then writes rows as CSV text; the list of rows is all that
// passes between the two steps. The first step sorts pairs of a number and a run index, so the
// store's records stay where they are. The second keeps the order it is given and counts right
// answers from the bits, not from the record's totals that sorting uses. Run indices must be valid
// in the store, as they are not checked.
std::vector<AnswersRow> answersRows(const ClassSummary& summary, const ResultsStore& store,
                                    RunOrder order)
{
    const auto& records = store.runs();
    const std::vector<int>& ranks = summary.names.ranks();
    const auto keyOf = [&](int run) -> qint64 {
        const RunRecord& record = records[std::size_t(run)];
        switch (order.key) {
        case RunSortKey::Completed:
            return wallClockMSecs(record.completedAt);
        case RunSortKey::Learner:
            // A learner without a rank gets -1, below the ranks counted from 0 up, instead of a
            // read past the end.
            return std::size_t(record.learner) < ranks.size() ? ranks[std::size_t(record.learner)]
                                                              : -1;
        case RunSortKey::Correct:
            return record.correct;
        case RunSortKey::Wrong:
            return record.wrong;
        }
        return 0;
    };
    std::vector<std::pair<qint64, int>> keyed; // each run's key, then the run
    keyed.reserve(summary.runs.size());
    for (const int run : summary.runs)
        keyed.emplace_back(keyOf(run), run);
    // Descending swaps the operands instead of reversing the result, so equal runs keep their
    // order: keys 5, 7, 5 for runs 0, 1, 2 give 1, 0, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [&order](const auto& a, const auto& b) {
        return order.descending ? b.first < a.first : a.first < b.first;
    });
    std::vector<AnswersRow> rows;
    rows.reserve(keyed.size());
    for (const auto& [key, run] : keyed) {
        const RunRecord& record = records[std::size_t(run)];
        rows.push_back({learnerNameText(store.learners()[record.learner].latestName),
                        record.completedAt, SlotResults(record.rightBits)});
    }
    return rows;
}

QByteArray answersCsvText(const std::vector<AnswersRow>& runs)
{
    QStringList fields{QStringLiteral("Learner"), QStringLiteral("Completed"),
                       QStringLiteral("Correct"), QStringLiteral("Wrong")};
    for (int slot = 1; slot <= drill::SlotCount; ++slot)
        fields.append(QStringLiteral("Q%1").arg(slot));
    QString csv = csvRecord(fields);
    for (const AnswersRow& run : runs) {
        // Whatever is not marked right counts as wrong: 40 bits set out of 54 give 40 and 14.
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

} // namespace summary
