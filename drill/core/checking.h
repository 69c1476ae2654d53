// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace drill {

enum class Verdict
{
    Correct, // the upper-cased text equals the accepted answer
    Reveal,  // the text is exactly "?"
    Empty,
    Wrong,
};

// The verdict on a box's whole text, tested in the order of the enum. Only a to z are
// upper-cased and nothing is trimmed, so " ?" and "by " are wrong.
Verdict verdict(QStringView text, QStringView accepted);

// One message box of CHECK ANSWER; a reveal beeps before its message.
struct CheckMessage
{
    bool beep = false;
    QString text;

    friend bool operator==(const CheckMessage&, const CheckMessage&) = default;
};

// The message for the box of `slot` holding `text`.
CheckMessage checkBox(int slot, QStringView text);

// CHECK ANSWER on drill screen `drill` (1 to 30): one message per answer box, box 1
// first, whatever the verdicts. boxTexts[n - 1] is the text of box n; a missing one
// counts as empty. Records and changes nothing.
QList<CheckMessage> drillCheck(int drill, const QStringList& boxTexts);

} // namespace drill
