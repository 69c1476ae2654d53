// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/look.h"
#include "runtime/core/design.h"

#include <QString>

#include <span>

namespace drill {

// The thirty drill screens DRILL1 to DRILL30 as data: one screen kind builds each of them
// from its entry. Texts are UTF-8 and exact, runs of underscores and spaces included.

struct DrillLabel
{
    const char* name; // "Label1", or "Label4(0)" for a member of a control array
    runtime::Twips place;
    LabelStyle style;
    bool centred;  // otherwise left-aligned
    bool bordered; // a thin single line: instruction labels, all but DRILL15's
    const char* text;
};

// One answer box; its maximum length is its slot's (answerkey.h).
struct AnswerBox
{
    const char* name; // "Text1" to "Text4"
    runtime::Twips place;
    int slot; // 1 to 54
    // The name of the label on the same screen whose sentence the box completes: read to
    // the learner with the box, and the question the class summary shows for the slot.
    const char* sentence;
};

struct DrillButton
{
    const char* name; // "" when the screen has no such button
    const char* caption;
    runtime::Twips place;
};

struct ButtonRow
{
    DrillButton check;
    DrillButton next; // VIEW REPORT on DRILL30
    DrillButton back;
    DrillButton exit;
};

struct DrillEntry
{
    int number; // 1 to 30
    const char* caption;
    int width; // twips
    int height;
    std::span<const DrillLabel> labels; // from the top of the screen down
    std::span<const AnswerBox> boxes;   // Text1 first; box n fills slot boxes[n - 1].slot
    bool greenAnswerText;               // DRILL2's boxes write in green
    const ButtonRow& buttons;
};

constexpr int DrillCount = 30;
constexpr int MaxBoxesPerDrill = 4;

// Where every drill screen stands when shown; they are not centred.
constexpr runtime::Twips DrillDesignPlace{1140, 1530, 0, 0};

constexpr int AnswerBoxHeight = 375;

std::span<const DrillEntry> drills();
// Throws std::out_of_range outside 1..30.
const DrillEntry& catalogueEntry(int number);
// "DRILL7"
QString drillScreenName(int number);
// The maximum length of a box: its slot's.
int maxLength(const AnswerBox& box);

// The box that fills a slot: its drill and its number on that drill (1 for Text1).
struct SlotPlace
{
    int drill;
    int box;
};
// Throws std::out_of_range outside 1..54.
SlotPlace slotPlace(int slot);
// The sentence box `index` (0-based) of `entry` completes: the text of the label the box
// names.
QString questionFor(const DrillEntry& entry, std::size_t index);

} // namespace drill
