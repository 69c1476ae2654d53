#pragma once

#include <span>

namespace drill {

// One answer slot: the box that fills it and the text it must hold, once upper-cased, to
// count as right. A two-word key is written "FIRST, SECOND". A box takes at most
// `maxLength` characters, which is the key's length except for slots 17, 40 and 51.
struct AnswerSlot
{
    int slot;  // 1 to 54
    int drill; // 1 to 30
    int box;   // 1 for Text1 ... 4 for Text4
    const char* key;
    int maxLength;
};

// The fifty-four slots in order: drill order, then box order.
std::span<const AnswerSlot> answerKey();
// Throws std::out_of_range outside 1..54.
const AnswerSlot& answerSlot(int slot);

} // namespace drill
