// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

namespace drill {

// One answer slot: the text it must hold, once upper-cased, to count as right. A two-word
// key is written "FIRST, SECOND". The box that fills the slot takes at most `maxLength`
// characters, which is the key's length except for slots 17, 40 and 51. Which box that is
// the catalogue says (slotPlace).
struct AnswerSlot
{
    int slot; // 1 to 54
    const char* key;
    int maxLength;
};

// The fifty-four slots in order: drill order, then box order.
std::span<const AnswerSlot> answerKey();
// Throws std::out_of_range outside 1..54.
const AnswerSlot& answerSlot(int slot);

} // namespace drill
