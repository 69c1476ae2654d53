// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/discrimination.h"
#include "summary/core/mixups.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace summary {

// The texts of the page a teacher hands to a learner's parents, in plain words: no path,
// no figure a parent would need explained.

// "1 to 21 December 2026", "28 November to 21 December 2026", "28 December 2026 to
// 3 January 2027", "21 December 2026" for one day.
QString daysInWords(QDate first, QDate last);

// A run as the page tells of it.
struct ScoredRun
{
    QDateTime completedAt;
    int correct = 0; // of the 54
};

// "Hannah did 5 runs. The latest score was 87 %, up from 54 % in the first run." Runs in any
// order; of two at the same time the later in the list is the later run. No pronoun: the
// page does not know the learner's.
QString progressSentences(const QString& name, const std::vector<ScoredRun>& runs);

// "writes 'your' for 'you're' (3 times), writes 'new' for 'knew' (once)": the `most` largest
// of one learner's mix-ups (in mixupBefore() order); empty for none.
QString learnerMixupsText(const QList<Mixup>& mixups, int most = 3);

// A sentence missed, to practise: the drill's sentence with its box as a blank to fill, and
// the right answer.
struct PracticeItem
{
    int slot = 0;
    QString sentence; // "Will you do it ________ me?"
    QString answer;   // as the answer key writes it: "FOR", "BUY, FOR"
};

// The blank a practice sentence shows where the box stood.
inline constexpr char PracticeBlank[] = "________";

// The sentence of `slot` with its box as PracticeBlank: the drill's run of underscores (or
// of dots at its end) becomes the blank, with a blank space around it inside the sentence.
QString practiceSentence(int slot);

// The questions the run `right` got wrong, in order, as a practice sheet.
QList<PracticeItem> practiceSheet(const SlotResults& right);

} // namespace summary
