#include "drill/core/answerkey.h"

#include "drill/core/runstate.h"

#include <cstddef>

#include <stdexcept>

namespace drill {

namespace {

// clang-format off
constexpr AnswerSlot AnswerKey[] = {
    {1, 1, 1, "HOMONYMS", 8},
    {2, 2, 1, "HOMONYMS", 8},
    {3, 3, 1, "FORE", 4},
    {4, 3, 2, "FOR", 3},
    {5, 4, 1, "FOR", 3},
    {6, 4, 2, "FOUR", 4},
    {7, 5, 1, "HOMONYMS", 8},
    {8, 6, 1, "BY", 2},
    {9, 7, 1, "BUY, FOR", 8},
    {10, 7, 2, "BY, FOUR", 8},
    {11, 8, 1, "THEIR", 5},
    {12, 9, 1, "THERE", 5},
    {13, 9, 2, "THEY'RE", 7},
    {14, 10, 1, "IT'S", 4},
    {15, 11, 1, "BLEW", 4},
    {16, 12, 1, "BLUE", 4},
    {17, 12, 2, "ITS", 4},
    {18, 13, 1, "THERE", 5},
    {19, 13, 2, "BUY", 3},
    {20, 13, 3, "ITS", 3},
    {21, 13, 4, "FOR", 3},
    {22, 14, 1, "BLEW", 4},
    {23, 14, 2, "THEY'RE", 7},
    {24, 14, 3, "FORE", 4},
    {25, 15, 1, "HOMONYMS", 8},
    {26, 16, 1, "ROAD", 4},
    {27, 17, 1, "TOO", 3},
    {28, 18, 1, "RODE, TWO", 9},
    {29, 18, 2, "ROAD, TO", 8},
    {30, 19, 1, "HERE", 4},
    {31, 20, 1, "KNEW", 4},
    {32, 21, 1, "NEW, HERE", 9},
    {33, 21, 2, "HEAR, NEW", 9},
    {34, 22, 1, "BARE", 4},
    {35, 22, 2, "BEAR", 4},
    {36, 23, 1, "YOU'RE", 6},
    {37, 24, 1, "BARE", 4},
    {38, 24, 2, "YOUR", 4},
    {39, 24, 3, "BEAR", 4},
    {40, 24, 4, "YOU'RE", 7},
    {41, 25, 1, "KNOW", 4},
    {42, 25, 2, "NO", 2},
    {43, 26, 1, "KNOW", 4},
    {44, 26, 2, "NO", 2},
    {45, 26, 3, "BARE", 4},
    {46, 26, 4, "BEAR", 4},
    {47, 27, 1, "YOUR", 4},
    {48, 27, 2, "YOU'RE, KNOW", 12},
    {49, 28, 1, "TWO, HERE", 9},
    {50, 28, 2, "BEAR", 4},
    {51, 29, 1, "YOUR, TWO", 10},
    {52, 29, 2, "YOU'RE", 6},
    {53, 29, 3, "KNEW", 4},
    {54, 30, 1, "HOMONYMS", 8},
};
// clang-format on

constexpr bool inSlotOrder()
{
    for (std::size_t i = 0; i < std::size(AnswerKey); ++i) {
        if (AnswerKey[i].slot != int(i + 1))
            return false;
    }
    return true;
}
static_assert(std::size(AnswerKey) == SlotCount && inSlotOrder());

} // namespace

std::span<const AnswerSlot> answerKey()
{
    return AnswerKey;
}

const AnswerSlot& answerSlot(int slot)
{
    if (slot < 1 || slot > SlotCount)
        throw std::out_of_range("answer slot outside 1..54");
    return AnswerKey[slot - 1];
}

} // namespace drill
