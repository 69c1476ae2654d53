// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/checking.h"

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"
#include "drill/core/checkrecords.h"

#include "runtime/core/text.h"

#include <utility>

namespace drill {

// Judges what a learner typed in an answer box and picks the message to show for it. drillCheck
// takes a screen's boxes in catalogue order and hands each slot and text to checkBox, which
// fetches the accepted answer and the four possible messages, then lets verdict choose among them.
// Nothing is kept between calls.
Verdict verdict(QStringView text, QStringView accepted)
{
    // Only the typed side is upper-cased, so "by" matches a key "BY", while a key holding a
    // lower-case a to z could not be matched.
    if (runtime::upperCase(text) == accepted)
        return Verdict::Correct;
    if (text == u"?")
        return Verdict::Reveal;
    if (text.isEmpty())
        return Verdict::Empty;
    return Verdict::Wrong;
}

CheckMessage checkBox(int slot, QStringView text)
{
    const QString accepted = QString::fromUtf8(answerSlot(slot).key);
    CheckTexts texts = checkTexts(slot);
    switch (verdict(text, accepted)) {
    case Verdict::Correct:
        return {false, std::move(texts.praise)};
    case Verdict::Reveal:
        return {true, std::move(texts.reveal)};
    case Verdict::Empty:
        return {false, std::move(texts.empty)};
    case Verdict::Wrong:
        break;
    }
    return {false, std::move(texts.wrong)};
}

QList<CheckMessage> drillCheck(int drill, const QStringList& boxTexts)
{
    const DrillEntry& entry = catalogueEntry(drill);
    QList<CheckMessage> messages;
    messages.reserve(qsizetype(entry.boxes.size()));
    for (std::size_t i = 0; i < entry.boxes.size(); ++i)
        messages.append(checkBox(entry.boxes[i].slot, boxTexts.value(qsizetype(i))));
    return messages;
}

} // namespace drill
