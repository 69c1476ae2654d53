// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/answerkey.h"

#include "drill/core/runstate.h"

#include <cstddef>

#include <stdexcept>

namespace drill {

namespace {

// clang-format off
constexpr AnswerSlot AnswerKey[] = {
    {1, "HOMONYMS", 8},
    {2, "HOMONYMS", 8},
    {3, "FORE", 4},
    {4, "FOR", 3},
    {5, "FOR", 3},
    {6, "FOUR", 4},
    {7, "HOMONYMS", 8},
    {8, "BY", 2},
    {9, "BUY, FOR", 8},
    {10, "BY, FOUR", 8},
    {11, "THEIR", 5},
    {12, "THERE", 5},
    {13, "THEY'RE", 7},
    {14, "IT'S", 4},
    {15, "BLEW", 4},
    {16, "BLUE", 4},
    {17, "ITS", 4},
    {18, "THERE", 5},
    {19, "BUY", 3},
    {20, "ITS", 3},
    {21, "FOR", 3},
    {22, "BLEW", 4},
    {23, "THEY'RE", 7},
    {24, "FORE", 4},
    {25, "HOMONYMS", 8},
    {26, "ROAD", 4},
    {27, "TOO", 3},
    {28, "RODE, TWO", 9},
    {29, "ROAD, TO", 8},
    {30, "HERE", 4},
    {31, "KNEW", 4},
    {32, "NEW, HERE", 9},
    {33, "HEAR, NEW", 9},
    {34, "BARE", 4},
    {35, "BEAR", 4},
    {36, "YOU'RE", 6},
    {37, "BARE", 4},
    {38, "YOUR", 4},
    {39, "BEAR", 4},
    {40, "YOU'RE", 7},
    {41, "KNOW", 4},
    {42, "NO", 2},
    {43, "KNOW", 4},
    {44, "NO", 2},
    {45, "BARE", 4},
    {46, "BEAR", 4},
    {47, "YOUR", 4},
    {48, "YOU'RE, KNOW", 12},
    {49, "TWO, HERE", 9},
    {50, "BEAR", 4},
    {51, "YOUR, TWO", 10},
    {52, "YOU'RE", 6},
    {53, "KNEW", 4},
    {54, "HOMONYMS", 8},
};
// clang-format on

constexpr bool inSlotOrder()
{
    for (std::size_t i = 0; i < std::size(AnswerKey); ++i) {
        // Positions count from 0 and slots from 1, so position 0 must hold slot 1 and position 53
        // slot 54.
        if (AnswerKey[i].slot != int(i + 1))
            return false;
    }
    return true;
}
// Checked while compiling: a missing, extra, repeated or misplaced row stops the build. answerSlot
// relies on this when it turns a slot number straight into a position.
static_assert(std::size(AnswerKey) == SlotCount && inSlotOrder());

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and the caller
// has nothing to free.
std::span<const AnswerSlot> answerKey()
{
    return AnswerKey;
}

// Slot 17, for example, is read from position 16 and gives "ITS" with a maxLength of 4. The
// reference is to static storage, so it may be kept.
const AnswerSlot& answerSlot(int slot)
{
    // The test has to come before the subtraction: slot 0 would read position -1 and slot 55 one
    // past the end.
    if (slot < 1 || slot > SlotCount)
        throw std::out_of_range("answer slot outside 1..54");
    return AnswerKey[slot - 1];
}

} // namespace drill
