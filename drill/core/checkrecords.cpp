// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/checkrecords.h"

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"
#include "drill/core/runstate.h"

#include <cstddef>

namespace drill {

namespace {

// Holds the messages for the 54 answer boxes in a table with one row per slot, and turns a row
// into four QStrings on request. checkTexts picks the row by position, without searching, so the
// row order matters and inSlotOrder proves it at compile time. Most rows leave the reveal null;
// for those, standardReveal builds the sentence from the answer key and the slot's place in the
// catalogue. The table is constant, so calls share no changing state.
struct CheckRecord
{
    // Read only by inSlotOrder() while compiling; checkTexts finds its row by index and does not
    // look at this number.
    int slot;
    const char* praise;
    const char* reveal; // null: the standard reveal, built by standardReveal()
    const char* empty;
    const char* wrong;
};

// Names the null in the table, so a row says outright that its reveal is computed. The rows for
// slots 1, 2, 3, 7, 25 and 54 give a reveal of their own instead.
constexpr const char* StandardReveal = nullptr;

// Texts that several boxes share.
// clang-format off
constexpr char P0[] = "You got the answer right, good job!";
// The number is part of the shown text, so a row has to use the constant for its own box: slot 20
// is box 3 on its screen and takes P3, E3 and W3. P0 and E0 carry no marker and suit a screen with
// one box.
constexpr char P1[] = "(1) You got the answer right, good job!";
constexpr char P2[] = "(2) You got the answer right, good job!";
constexpr char P3[] = "(3) You got the answer right, good job!";
constexpr char P4[] = "(4) You got the answer right, good job!";
constexpr char RH[] = "The correct answer to this question is Homonyms!";
// In the numbered forms of this text the marker sits inside the sentence, so it cannot be added by
// putting it in front of this one.
constexpr char E0[] = "You must attempt to answer the question in order to check the answer!  You have not entered anything as an answer!";
constexpr char E1[] = "You must attempt to answer the question (1) in order to check the answer!  You have not entered anything as an answer!";
constexpr char E2[] = "You must attempt to answer the question (2) in order to check the answer!  You have not entered anything as an answer!";
constexpr char E3[] = "You must attempt to answer the question (3) in order to check the answer!  You have not entered anything as an answer!";
constexpr char E4[] = "You must attempt to answer the question (4) in order to check the answer!  You have not entered anything as an answer!";
constexpr char W1[] = "(1) The answer you have given is not one of the example given.  Please check your spelling and try again.";
constexpr char W2[] = "(2) The answer you have given is not one of the example given.  Please check your spelling and try again.";
constexpr char W3[] = "(3) The answer you have given is not one of the example given.  Please check your spelling and try again.";
constexpr char W4[] = "(4) The answer you have given is not one of the example given.  Please check your spelling and try again.";
constexpr char WN[] = "The answer you have given is not correct!  Please check your spelling and try again.";

// Rows run from slot 1 to 54 without a gap. Texts that differ from a shared one by a single
// character stay written out: slot 10's empty-box text has two spaces after "(2)" where E2 has
// one, and slot 12's wrong-answer text says "examples" where W1 says "example". Using the constant
// there would change what the learner reads.
constexpr CheckRecord CheckRecords[] = {
    {1, P0, RH, E0, "The answer you have given is not correct. Please read the drill carefully and attempt to answer the question again."},
    {2, "Good job!  Keep up the good work!", RH, E0, "The answer you have given is not correct.  Please check your spelling and try again."},
    {3, " (1) High Five! You got the answer right!", "(1) The correct answer to this question is fore!", E1, W1},
    {4, "(2) Great you did it again! Keep it up!", StandardReveal, "You must attempt to answer the question (2) in order to check the answer.  You have not entered anything as an answer.", W2},
    {5, "(1) Clever! Good Answer!", StandardReveal, E1, "(1) Oops! The answer you have given is not one of the example given.  Please check your spelling and try again."},
    {6, "(2) You're a genius!", StandardReveal, "You must attempt to answer the question (2) in order to check the answer! You have not entered anything as an answer!", "(2) Wrong Answer!  Please check your spelling and try again."},
    {7, P0, RH, E0, "Oops! That's not the correct answer.  Please check your spelling and try again."},
    {8, "Way to go! You got the answer right!", StandardReveal, E0, "Looks like you need some practice!  Please check your spelling and try again."},
    {9, "(1) Great job! You got the answer right!", StandardReveal, E1, W1},
    {10, P2, StandardReveal, "You must attempt to answer the question (2)  in order to check the answer!  You have not entered anything as an answer!", "(2) Oops! The answer you have given is not one of the example given.  Please check your spelling and try again."},
    {11, "Great job! You got it right!", StandardReveal, E0, "Oops! Wrong Answer!  Please check your spelling and try again."},
    {12, "(1) Excellent! You got the answer right!", StandardReveal, E1, "(1) The answer you have given is not one of the examples given.  Please check your spelling and try again."},
    {13, P2, StandardReveal, E2, W2},
    {14, "Excellent! You got the right answer!", StandardReveal, E0, "Looks like you need some practice!  Please check your spelling and try again."},
    {15, "Congratulations! You did it right!", StandardReveal, E0, "Try it again! Check your spelling!"},
    {16, "(1) Keep up the good work!", StandardReveal, E1, "(1) You did not answer correctly!  Please check your spelling and try again."},
    {17, P2, StandardReveal, E2, W2},
    {18, "(1) Great job! you got it right!", StandardReveal, E1, W1},
    {19, "(2) Right Answer! Excellent!", StandardReveal, E2, "(2) Oops! Wrong Answer!"},
    {20, P3, StandardReveal, E3, W3},
    {21, "(4) Good...Keep up the good work!", StandardReveal, E4, "(4) Sorry! Wrong Answer! Check it!"},
    {22, "(1) You're terrific! You got it right! ", StandardReveal, E1, "(1) Oops! wrong answer! Please check your spelling and try again.!"},
    {23, "(2) Great you did it again!", StandardReveal, E2, "(2) You got the wrong answer!  Please check your spelling and try again."},
    {24, P3, StandardReveal, E3, W3},
    {25, P0, RH, E0, WN},
    {26, P0, StandardReveal, E0, WN},
    {27, P0, StandardReveal, E0, "Sorry! Wrong answer!  Please check your spelling and try again."},
    {28, P1, StandardReveal, E1, W1},
    {29, P2, StandardReveal, E2, W2},
    {30, "You're fantastic!  You got it right!", StandardReveal, E0, "Sorry! Your answer is not correct!"},
    {31, "High five! You got the answer right!", StandardReveal, E0, "Try Again, your answer is wrong!  Please check your spelling and try again."},
    {32, P1, StandardReveal, E1, W1},
    {33, P2, StandardReveal, E2, W2},
    {34, P1, StandardReveal, E1, W1},
    {35, P2, StandardReveal, E2, W2},
    {36, "You're fantastic! you got it right!", StandardReveal, E0, "The answer you have given is not one of the example given.  Please check your spelling and try again."},
    {37, P1, StandardReveal, E1, W1},
    {38, "(2) Good job! You got the answer right, good job!", StandardReveal, E2, W2},
    {39, "(3) Excellent! You got the answer right, good job!", StandardReveal, E3, W3},
    {40, "(4) You're doing fine! You got the answer right, good job!", StandardReveal, E4, W4},
    {41, P1, StandardReveal, E1, W1},
    {42, P2, StandardReveal, E2, W2},
    {43, "(1) Great! You got the answer right, good job!", StandardReveal, E1, W1},
    {44, "(2) Fantastic! You got the answer right, good job!", StandardReveal, E2, W2},
    {45, "(3) Excellent! You got the answer right, good job!", StandardReveal, E3, W3},
    {46, P4, StandardReveal, E4, W4},
    {47, P1, StandardReveal, E1, W1},
    {48, P2, StandardReveal, E2, W2},
    {49, P1, StandardReveal, E1, W1},
    {50, P2, StandardReveal, E2, W2},
    {51, "(1) You're Wonderful! You got the answer right, good job!", StandardReveal, E1, W1},
    {52, "(2) Terrific! You got the answer right, good job!", StandardReveal, E2, W2},
    {53, P3, StandardReveal, E3, "(3) Oops!  Please check your spelling and try again."},
    {54, "You got the answer right, excellent job!", RH, E0, WN},
};
// clang-format on

constexpr bool inSlotOrder()
{
    for (std::size_t i = 0; i < std::size(CheckRecords); ++i) {
        // Index 0 must hold slot 1. If the rows for slots 4 and 5 changed places, index 3 would
        // hold 5 instead of 4 and the result would be false.
        if (CheckRecords[i].slot != int(i + 1))
            return false;
    }
    return true;
}
// A missing, extra or misplaced row stops the build here; otherwise checkTexts could return
// another box's messages or read past the end of the table.
static_assert(std::size(CheckRecords) == SlotCount && inSlotOrder());

// "(2) The correct answer to this question is BY, FOUR!": the box marker on a drill with
// several boxes, then the accepted answer as the key writes it.
QString standardReveal(const AnswerSlot& slot)
{
    QString text;
    // The marker of a built reveal comes from the catalogue, while the table's other texts have it
    // typed in. If a box gets another number on its screen, the reveal follows by itself but the
    // row has to be edited.
    const SlotPlace place = slotPlace(slot.slot);
    if (catalogueEntry(place.drill).boxes.size() > 1)
        text = QStringLiteral("(%1) ").arg(place.box);
    return text + QStringLiteral("The correct answer to this question is ") +
           QString::fromUtf8(slot.key) + u'!';
}

} // namespace

CheckTexts checkTexts(int slot)
{
    // The subscript below checks no range, so the std::out_of_range promised in the header has to
    // come from this call, which must stay ahead of it.
    const AnswerSlot& answer = answerSlot(slot);
    // Slots count from 1 and the array from 0: slot 54 reads index 53, the last row.
    const CheckRecord& record = CheckRecords[slot - 1];
    // A null reveal has to be caught before conversion: fromUtf8 turns a null pointer into an
    // empty string, and the learner would get a blank message.
    return CheckTexts{
        QString::fromUtf8(record.praise),
        record.reveal ? QString::fromUtf8(record.reveal) : standardReveal(answer),
        QString::fromUtf8(record.empty),
        QString::fromUtf8(record.wrong),
    };
}

} // namespace drill
