// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/catalogue.h"

#include "drill/core/answerkey.h"
#include "drill/core/runstate.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace drill {

namespace {

// clang-format off
constexpr ButtonRow FirstDrillButtons{
    {"CMD_checkanswer", "&CHECK ANSWER", {360, 3240, 1815, 375}},
    {"CMD_NEXT", "&NEXT", {3000, 3240, 1215, 375}},
    {"", "", {}},
    {"CMD_EXIT", "E&XIT", {5160, 3240, 1215, 375}},
};
// Shared by drills 2 to 29, so a change here shows on twenty-eight screens. The places in a row
// are fixed: check, next, back, exit. Drill 1 keeps the third place but leaves it empty, as there
// is no drill before it to go back to.
constexpr ButtonRow DrillButtons{
    {"CMD_CHECKANSWER", "&CHECK ANSWER", {240, 3120, 1695, 375}},
    {"CMD_NEXT", "&NEXT", {2280, 3120, 1215, 375}},
    {"CMD_BACK", "&BACK", {3840, 3120, 1215, 375}},
    {"CMD_EXIT", "E&XIT", {5400, 3120, 1215, 375}},
};
// Drill 30 has no next drill, so the second place carries the report button instead. Its control
// is named cmdNext, not CMD_NEXT, so code that looks buttons up by name can't use one spelling for
// every row; the place in the row is what stays the same.
constexpr ButtonRow LastDrillButtons{
    {"CMD_CHECKANSWER", "&CHECK ANSWER", {240, 3120, 1815, 495}},
    {"cmdNext", "&VIEW REPORT", {2160, 3120, 1695, 495}},
    {"CMD_BACK", "&BACK", {4080, 3120, 1215, 495}},
    {"CMD_EXIT", "E&XIT", {5520, 3120, 1215, 495}},
};

// A label's name is its key within the drill: the boxes point at their sentence by it. The order
// of the rows is free as far as that lookup goes, which is why Label3 can come first.
constexpr DrillLabel Drill1Labels[] = {
    {"Label3", {1800, 480, 3255, 375}, LabelStyle::Green, true, false,
     "four --> for  / bear --> bare"},
    {"Label1", {240, 1080, 6615, 855}, LabelStyle::Plain, false, false,
     "Some words cause us difficulty because they sound like other words or look like them.  These words are called homonyms."},
    {"Label2", {480, 1800, 6135, 975}, LabelStyle::Instruction, false, true,
     "Words that look or sound alike, yet have different meanings, are called........"},
};
// A box carries its slot number and the name of its sentence, but neither the right answer nor a
// length limit. Both of those come from the answer key through the slot: slot 1 gives "HOMONYMS"
// and 8 characters.
constexpr AnswerBox Drill1Boxes[] = {
    {"Text1", {3240, 2040, 1815, 375}, 1, "Label2"},
};

constexpr DrillLabel Drill2Labels[] = {
    {"Label1", {2040, 360, 3015, 375}, LabelStyle::Plain, true, false,
     "new --> knew /  here --> hear"},
    {"Label2", {960, 960, 5655, 1335}, LabelStyle::Instruction, false, true,
     "The words in each pair sound alike but have different meanings. They are called...."},
};
// The box's rectangle lies within that of Label2: 1200 to 1575 down, against 960 to 2295. The two
// overlap on the screen, so move them together.
constexpr AnswerBox Drill2Boxes[] = {
    {"Text1", {4080, 1200, 1455, 375}, 2, "Label2"},
};

// Only Label4 and Label5 are sentences to fill in here. The other three teach or instruct, and no
// box names them.
constexpr DrillLabel Drill3Labels[] = {
    {"Label1", {120, 240, 6975, 495}, LabelStyle::Plain, true, false,
     "(Four) is a number.   (For) is a preposition showing the link between two words."},
    {"Label2", {240, 720, 4215, 375}, LabelStyle::Plain, false, false,
     "(Fore) means in the front."},
    {"Label3", {240, 1080, 6855, 375}, LabelStyle::Instruction, false, true,
     "Use (For, Four, Fore) correctly in the following sentences:"},
    {"Label4", {360, 1680, 5055, 495}, LabelStyle::Plain, false, false,
     "Move to the ___________ of the ship's cabin."},
    {"Label5", {360, 2280, 4935, 375}, LabelStyle::Plain, false, false,
     "Will you do it _____________me?"},
};
// The first drill with two boxes. The rows must follow the slot numbers, 3 and then 4, because
// slotPlaces counts through them in this order and stops the build at the first one out of step.
constexpr AnswerBox Drill3Boxes[] = {
    {"Text1", {5520, 1560, 1575, 375}, 3, "Label4"},
    {"Text2", {5520, 2160, 1575, 375}, 4, "Label5"},
};

constexpr DrillLabel Drill4Labels[] = {
    {"Label1", {360, 360, 6615, 375}, LabelStyle::Instruction, false, true,
     "Use (four, for, or fore) correctly in the following sentences:"},
    {"Label2", {360, 960, 5295, 375}, LabelStyle::Plain, false, false,
     "He bought the apples ____________ the teacher."},
    {"Label3", {360, 1560, 5295, 495}, LabelStyle::Plain, false, false,
     "He bought ________apples."},
};
constexpr AnswerBox Drill4Boxes[] = {
    {"Text1", {5760, 960, 1215, 375}, 5, "Label2"},
    {"Text2", {5760, 1560, 1215, 375}, 6, "Label3"},
};

constexpr DrillLabel Drill5Labels[] = {
    {"Label1", {360, 960, 6135, 975}, LabelStyle::Instruction, false, true,
     "Because (four, for and fore) sound alike but have different meanings, they are called_____________."},
};
// As in drills 1 and 2, the instruction is itself the sentence to complete, so the box names a
// label of Instruction style. sentencesNamed allows that; it refuses only notes.
constexpr AnswerBox Drill5Boxes[] = {
    {"Text1", {4800, 1200, 1455, 375}, 7, "Label1"},
};

constexpr DrillLabel Drill6Labels[] = {
    {"Label1", {720, 240, 5895, 495}, LabelStyle::Plain, false, false,
     "(By) is a preposition showing the link between two words.    (Buy) is a verb meaning to purchase."},
    {"Label2", {720, 840, 5775, 495}, LabelStyle::Instruction, false, true,
     "Use (by) or (buy) correctly in this sentence:"},
    {"Label3", {720, 1560, 4215, 375}, LabelStyle::Plain, false, false,
     "I go _________his house every day."},
};
constexpr AnswerBox Drill6Boxes[] = {
    {"Text1", {5040, 1440, 1215, 375}, 8, "Label3"},
};

// Each sentence here has two blanks but a single box, so Label4 tells the user how to write both
// words in it. It has the Note style, which keeps it from being named as a box's sentence.
constexpr DrillLabel Drill7Labels[] = {
    {"Label1", {360, 360, 6495, 495}, LabelStyle::Instruction, false, true,
     "Use these homonyms to complete the following sentences:   BY, BUY, FORE, FOR, FOUR."},
    {"Label2", {360, 960, 5175, 495}, LabelStyle::Plain, false, false,
     "I will ____ it at the store_____him."},
    {"Label3", {360, 1560, 5175, 495}, LabelStyle::Plain, false, false,
     "I went_____ the room______times before I went in."},
    {"Label4", {360, 2400, 6495, 495}, LabelStyle::Note, false, false,
     "NOTE: To correctly answer these questions you should use the following format: FirstAnswer, SecondAnswer."},
};
// Both words go into one box, in the order of the blanks and parted by a comma and a space. Slot 9
// expects "BUY, FOR", which is 3 + 2 + 3 = 8 characters, and that is also the box's limit.
constexpr AnswerBox Drill7Boxes[] = {
    {"Text1", {5520, 960, 1215, 375}, 9, "Label2"},
    {"Text2", {5520, 1440, 1215, 375}, 10, "Label3"},
};

constexpr DrillLabel Drill8Labels[] = {
    {"Label1", {240, 240, 6375, 495}, LabelStyle::Plain, false, false,
     "(There) means in a place.  (Their) means belonging to several.  (They're) means they are."},
    {"Label2", {840, 1080, 5295, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {840, 1920, 4335, 375}, LabelStyle::Plain, false, false,
     "The children told_______parents."},
};
constexpr AnswerBox Drill8Boxes[] = {
    {"Text1", {5520, 1920, 1215, 375}, 11, "Label3"},
};

// Label4 is Green and still the sentence of a box. The style doesn't tell which labels are
// questions; only the boxes' sentence names do.
constexpr DrillLabel Drill9Labels[] = {
    {"Label1", {2040, 120, 2775, 375}, LabelStyle::Plain, true, false,
     "there   their    they're"},
    {"Label2", {600, 720, 5415, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in these sentences:"},
    {"Label3", {480, 1440, 2535, 375}, LabelStyle::Plain, false, false,
     "I went____ yesterday."},
    {"Label4", {480, 2040, 3255, 375}, LabelStyle::Green, false, false,
     "_______the ones who did it."},
};
// The apostrophe is part of the answer and counts towards the limit: slot 13 holds "THEY'RE", 7
// characters.
constexpr AnswerBox Drill9Boxes[] = {
    {"Text1", {4560, 1440, 1455, 375}, 12, "Label3"},
    {"Text2", {4560, 2040, 1455, 375}, 13, "Label4"},
};

constexpr DrillLabel Drill10Labels[] = {
    {"Label1", {960, 240, 5535, 375}, LabelStyle::Plain, true, false,
     "(Its) means belonging to it.   (It's) means it is."},
    {"Label2", {1320, 960, 4695, 495}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {1200, 1800, 2535, 495}, LabelStyle::Plain, false, false,
     "_____too late for that."},
};
// Slot 14 wants "IT'S" with its apostrophe. Slots 17 and 20 want "ITS", so an answer check that
// dropped punctuation could no longer tell these drills' answers apart.
constexpr AnswerBox Drill10Boxes[] = {
    {"Text1", {4200, 1800, 1215, 375}, 14, "Label3"},
};

constexpr DrillLabel Drill11Labels[] = {
    {"Label1", {840, 240, 6015, 375}, LabelStyle::Plain, true, false,
     "(Blue) is a color.      (Blew) is the past tense of blow."},
    {"Label2", {1080, 1080, 4815, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {1080, 1800, 4095, 495}, LabelStyle::Plain, false, false,
     "The wind_____the sailboats over."},
};
constexpr AnswerBox Drill11Boxes[] = {
    {"Text1", {5040, 1800, 1215, 375}, 15, "Label3"},
};

constexpr DrillLabel Drill12Labels[] = {
    {"Label1", {2280, 480, 2655, 375}, LabelStyle::Plain, true, false,
     "blue    blew     its    it's"},
    {"Label2", {1200, 960, 5175, 495}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in these sentences:"},
    {"Label3", {360, 1560, 3495, 495}, LabelStyle::Plain, false, false,
     "My coat is a _______coat."},
    {"Label4", {360, 2160, 3615, 495}, LabelStyle::Plain, false, false,
     "The cat drank___ milk."},
};
// Slot 17 takes 4 characters although its key, "ITS", has 3. The limit therefore has to be read
// from the answer key and can't be worked out from the length of the right answer.
constexpr AnswerBox Drill12Boxes[] = {
    {"Text1", {5160, 1560, 1215, 375}, 16, "Label3"},
    {"Text2", {5160, 2160, 1215, 375}, 17, "Label4"},
};

constexpr DrillLabel Drill13Labels[] = {
    {"Label1", {1200, 240, 4935, 375}, LabelStyle::Plain, true, false,
     "by  for  buy  its  there  it's  their  fore  four"},
    {"Label2", {720, 720, 5295, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences."},
    {"Label3", {120, 1200, 3015, 375}, LabelStyle::Plain, false, false,
     "Put it over _______."},
    {"Label4", {120, 1680, 3015, 375}, LabelStyle::Plain, false, false,
     "I want to______some candy."},
    {"Label5", {120, 2160, 3735, 375}, LabelStyle::Plain, false, false,
     "The dog doesn't like ____dinner."},
    {"Label6", {120, 2640, 3015, 375}, LabelStyle::Plain, false, false,
     "I bought it _____you."},
};
// Box numbers start again at 1 in each drill while slot numbers run on. Text3 here is box 3 of
// drill 13 and slot 20, so slotPlace(20) gives {13, 3}.
constexpr AnswerBox Drill13Boxes[] = {
    {"Text1", {4800, 1200, 1215, 375}, 18, "Label3"},
    {"Text2", {4800, 1680, 1215, 375}, 19, "Label4"},
    {"Text3", {4800, 2160, 1215, 375}, 20, "Label5"},
    {"Text4", {4800, 2640, 1215, 375}, 21, "Label6"},
};

constexpr DrillLabel Drill14Labels[] = {
    {"Label1", {1200, 120, 4455, 375}, LabelStyle::Plain, true, false,
     "blew  for   they're   blue  fore  there"},
    {"Label2", {960, 720, 5295, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences:"},
    {"Label3", {120, 1320, 5175, 495}, LabelStyle::Plain, false, false,
     "The breeze______the paper down the street."},
    {"Label4", {120, 1920, 4335, 495}, LabelStyle::Plain, false, false,
     "_______the ones I want."},
    {"Label5", {120, 2520, 4335, 495}, LabelStyle::Plain, false, false,
     "They're moving to the _______."},
};
// Adding or removing a box here shifts the number of every later slot. The boxes of the following
// drills, the answer key and SlotCount would all have to change with it, or the build stops.
constexpr AnswerBox Drill14Boxes[] = {
    {"Text1", {5160, 1200, 1215, 375}, 22, "Label3"},
    {"Text2", {5160, 1800, 1215, 375}, 23, "Label4"},
    {"Text3", {5160, 2400, 1215, 375}, 24, "Label5"},
};

constexpr DrillLabel Drill15Labels[] = {
    {"Label1", {720, 480, 4695, 615}, LabelStyle::Instruction, false, false,
     "Words that sound alike but have different meanings are called."},
};
// The drill has one label, which is instruction and sentence at once. The box's rectangle lies
// inside the label's: 3000 to 4815 across, against 720 to 5415.
constexpr AnswerBox Drill15Boxes[] = {
    {"Text1", {3000, 720, 1815, 375}, 25, "Label1"},
};

constexpr DrillLabel Drill16Labels[] = {
    {"Label1", {240, 240, 6975, 615}, LabelStyle::Plain, false, false,
     "(Road) means a highway between places.   (Rode) means to ride, in the past tense."},
    {"Label2", {240, 960, 6255, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {600, 1680, 3495, 495}, LabelStyle::Plain, false, false,
     "Take the ______on the left."},
};
constexpr AnswerBox Drill16Boxes[] = {
    {"Text1", {5280, 1680, 1215, 375}, 26, "Label3"},
};

constexpr DrillLabel Drill17Labels[] = {
    {"Label1", {1320, 120, 4575, 495}, LabelStyle::Plain, false, false,
     "(Too) means also.   (Two) is a number.    (To) means in the direction of."},
    {"Label2", {1200, 720, 4695, 495}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {240, 1320, 4215, 495}, LabelStyle::Plain, false, false,
     "Are you coming _______?"},
};
constexpr AnswerBox Drill17Boxes[] = {
    {"Text1", {4680, 1320, 1215, 375}, 27, "Label3"},
};

// The number in brackets is part of the name. "Label4(0)" is a sentence and "Label4(1)" the note,
// and plain "Label4" would match neither, so a box naming it would stop the build.
constexpr DrillLabel Drill18Labels[] = {
    {"Label1", {1560, 120, 3615, 375}, LabelStyle::Plain, true, false,
     "to   two    road   rode"},
    {"Label2", {600, 720, 5175, 495}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences."},
    {"Label3", {120, 1320, 5895, 375}, LabelStyle::Green, false, false,
     "He______the horse yesterday and______ Sundays ago."},
    {"Label4(0)", {120, 1920, 5655, 495}, LabelStyle::Plain, false, false,
     "Go down this______and turn_______the left."},
    {"Label4(1)", {360, 2520, 6495, 495}, LabelStyle::Note, false, false,
     "NOTE: To correctly answer these questions you should use the following format: FirstAnswer, SecondAnswer."},
};
// Slot 28 holds "RODE, TWO" and slot 29 "ROAD, TO". One box answers two blanks, so the single key
// covers both words and their order.
constexpr AnswerBox Drill18Boxes[] = {
    {"Text1", {6000, 1320, 1215, 375}, 28, "Label3"},
    {"Text2", {6000, 1920, 1215, 375}, 29, "Label4(0)"},
};

constexpr DrillLabel Drill19Labels[] = {
    {"Label1", {240, 600, 6855, 495}, LabelStyle::Plain, false, false,
     "(Here) means in a place.  (Hear) means to listen, to receive through the ear."},
    {"Label2", {240, 1200, 4815, 495}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {240, 1800, 2895, 375}, LabelStyle::Plain, false, false,
     "I want it placed ________."},
};
constexpr AnswerBox Drill19Boxes[] = {
    {"Text1", {3840, 1800, 1215, 375}, 30, "Label3"},
};

constexpr DrillLabel Drill20Labels[] = {
    {"Label1", {360, 360, 6735, 615}, LabelStyle::Plain, false, false,
     "(New) means just made, discovered or found.  (Knew) means to know, in the past tense."},
    {"Label2", {840, 1320, 4935, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in this sentence:"},
    {"Label3", {360, 1920, 3975, 375}, LabelStyle::Plain, false, false,
     "She_____him for a long time."},
};
constexpr AnswerBox Drill20Boxes[] = {
    {"Text1", {4560, 1800, 1215, 375}, 31, "Label3"},
};

constexpr DrillLabel Drill21Labels[] = {
    {"Label1", {1560, 120, 4215, 375}, LabelStyle::Plain, true, false,
     "new  knew  hear here"},
    {"Label2", {720, 600, 5535, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences:"},
    {"Label3", {720, 1200, 3855, 375}, LabelStyle::Plain, false, false,
     "That______book is right_______."},
    {"Label4(0)", {720, 1800, 3855, 495}, LabelStyle::Plain, false, false,
     "Did you________that ______song?"},
    {"Label4(1)", {360, 2520, 6495, 495}, LabelStyle::Note, false, false,
     "NOTE: To correctly answer these questions you should use the format: FirstAnswer, SecondAnswer."},
};
// "NEW, HERE" and "HEAR, NEW" both run to 9 characters. The words stand in the order of the blanks
// in each sentence, so rewording a sentence may mean turning its key round.
constexpr AnswerBox Drill21Boxes[] = {
    {"Text1", {4920, 1200, 1215, 375}, 32, "Label3"},
    {"Text2", {4920, 1920, 1215, 375}, 33, "Label4(0)"},
};

constexpr DrillLabel Drill22Labels[] = {
    {"Label1", {240, 240, 6975, 495}, LabelStyle::Green, false, false,
     "(Bear) means an animal.    (Bare) means without covering.   (Bear) means to carry."},
    {"Label2", {720, 840, 5295, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonym in these sentences:"},
    {"Label3", {240, 1440, 4095, 495}, LabelStyle::Plain, false, false,
     "The trees were______of leaves."},
    {"Label4", {240, 2040, 4095, 615}, LabelStyle::Plain, false, false,
     "Tommy will_____the heavy load."},
};
constexpr AnswerBox Drill22Boxes[] = {
    {"Text1", {4440, 1440, 1215, 375}, 34, "Label3"},
    {"Text2", {4440, 2040, 1215, 375}, 35, "Label4"},
};

constexpr DrillLabel Drill23Labels[] = {
    {"Label1", {240, 600, 6135, 495}, LabelStyle::Plain, true, false,
     "(Your) means belonging to you.  (You're) means you are."},
    {"Label2", {1080, 1200, 4815, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in this sentence."},
    {"Label3", {600, 1800, 3495, 495}, LabelStyle::Plain, false, false,
     "_______the one I want to see."},
};
// Slot 36 allows 6 characters for "YOU'RE", while slot 40 in the next drill allows 7 for the same
// word. The limit belongs to the slot, not to the word.
constexpr AnswerBox Drill23Boxes[] = {
    {"Text1", {4680, 1680, 1215, 375}, 36, "Label3"},
};

constexpr DrillLabel Drill24Labels[] = {
    {"Label1", {720, 120, 5655, 495}, LabelStyle::Plain, true, false,
     "your   you're   bare   bear"},
    {"Label2", {600, 480, 5535, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences:"},
    {"Label3", {360, 960, 3255, 615}, LabelStyle::Plain, false, false,
     "His back was_________."},
    {"Label4", {360, 1560, 3375, 495}, LabelStyle::Plain, false, false,
     "Is this ______coat?"},
    {"Label5", {360, 2160, 3375, 495}, LabelStyle::Plain, false, false,
     "We saw the ______in the woods."},
    {"Label6", {360, 2760, 3495, 615}, LabelStyle::Plain, false, false,
     "_________to work hard and win."},
};
// Four slots, 37 to 40. The last has room for one character more than its key: "YOU'RE" has 6 and
// the box takes 7.
constexpr AnswerBox Drill24Boxes[] = {
    {"Text1", {4920, 1080, 1215, 375}, 37, "Label3"},
    {"Text2", {4920, 1560, 1215, 375}, 38, "Label4"},
    {"Text3", {4920, 2040, 1215, 375}, 39, "Label5"},
    {"Text4", {4920, 2520, 1215, 375}, 40, "Label6"},
};

constexpr DrillLabel Drill25Labels[] = {
    {"Label1", {240, 120, 7455, 495}, LabelStyle::Plain, true, false,
     "(No) means a refusal or not any.    (Know) means to have information about."},
    {"Label2", {1200, 720, 5295, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences:"},
    {"Label3", {120, 1320, 4935, 495}, LabelStyle::Plain, false, false,
     "He didn't_______his lesson."},
    {"Label4", {120, 1800, 4935, 615}, LabelStyle::Plain, false, false,
     "His answer was_______."},
};
constexpr AnswerBox Drill25Boxes[] = {
    {"Text1", {5280, 1200, 1215, 375}, 41, "Label3"},
    {"Text2", {5280, 1800, 1215, 375}, 42, "Label4"},
};

constexpr DrillLabel Drill26Labels[] = {
    {"Label1", {480, 120, 5655, 495}, LabelStyle::Plain, true, false,
     "bear    bare    no   know"},
    {"Label2", {720, 480, 5295, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences:"},
    {"Label3", {120, 1080, 5295, 375}, LabelStyle::Plain, false, false,
     "I don't_______where they are."},
    {"Label4", {120, 1560, 5295, 375}, LabelStyle::Plain, false, false,
     "There are______bears in these woods."},
    {"Label5", {120, 2040, 5295, 375}, LabelStyle::Plain, false, false,
     "It was cold, and the fields were________."},
    {"Label6", {120, 2520, 4695, 375}, LabelStyle::Plain, false, false,
     "Can you_______this load?"},
};
// The answers here are KNOW, NO, BARE and BEAR, for slots 43 to 46. Swapping two sentences' texts
// without swapping their keys would still build, since the checks compare names and slot numbers,
// not meaning.
constexpr AnswerBox Drill26Boxes[] = {
    {"Text1", {4800, 1080, 1215, 375}, 43, "Label3"},
    {"Text2", {4800, 1560, 1215, 375}, 44, "Label4"},
    {"Text3", {4800, 2040, 1215, 375}, 45, "Label5"},
    {"Text4", {4800, 2520, 1215, 375}, 46, "Label6"},
};

constexpr DrillLabel Drill27Labels[] = {
    {"Label1", {1080, 120, 5415, 375}, LabelStyle::Plain, true, false,
     "your   you're   no know"},
    {"Label2", {840, 720, 5415, 375}, LabelStyle::Instruction, false, true,
     "Use the correct homonyms in these sentences:"},
    {"Label3", {480, 1200, 4335, 375}, LabelStyle::Plain, false, false,
     "Is this______book?"},
    {"Label4(0)", {480, 1800, 4455, 375}, LabelStyle::Plain, false, false,
     "_________the one I don't________."},
    {"Label4(1)", {360, 2400, 6615, 495}, LabelStyle::Note, false, false,
     "NOTE: To correctly answer these questions use the following format: FirstAnswer, SecondAnswer"},
};
// Slot 48 holds the longest key in the table: "YOU'RE, KNOW" is 6 + 2 + 4 = 12 characters.
constexpr AnswerBox Drill27Boxes[] = {
    {"Text1", {5040, 1200, 1455, 375}, 47, "Label3"},
    {"Text2", {5040, 1800, 1455, 375}, 48, "Label4(0)"},
};

// This drill has no label of Instruction style, and nor have drills 29 and 30, so code that looks
// for one must cope with finding none. The names also skip Label2; they need to be distinct where
// a box uses them, not consecutive.
constexpr DrillLabel Drill28Labels[] = {
    {"Label1", {480, 360, 6015, 495}, LabelStyle::Plain, true, false,
     "here   hear   too   two    bare    bear"},
    {"Label3", {120, 1200, 4935, 495}, LabelStyle::Plain, false, false,
     "There are_________apples______on the table."},
    {"Label4(0)", {120, 1800, 4935, 495}, LabelStyle::Plain, false, false,
     "The_______was looking for honey."},
    {"Label4(1)", {480, 2520, 6495, 495}, LabelStyle::Note, false, false,
     "NOTE: To correctly answer these questions you should use the following format: FirstAnswer, SecondAnswer."},
};
constexpr AnswerBox Drill28Boxes[] = {
    {"Text1", {5160, 1200, 1215, 375}, 49, "Label3"},
    {"Text2", {5160, 1800, 1215, 375}, 50, "Label4(0)"},
};

constexpr DrillLabel Drill29Labels[] = {
    {"Label1", {840, 120, 5535, 375}, LabelStyle::Plain, true, false,
     "too two new  knew  your you're"},
    {"Label3", {360, 720, 4215, 375}, LabelStyle::Plain, false, false,
     "______share is ______pennies."},
    {"Label4(0)", {360, 1200, 4335, 375}, LabelStyle::Plain, false, false,
     "________the winner aren't you?"},
    {"Label2", {240, 1680, 4575, 375}, LabelStyle::Plain, false, false,
     "No one_____the answer."},
    {"Label4(1)", {480, 2400, 6495, 495}, LabelStyle::Note, false, false,
     "NOTE: To correctly answer these questions you should use the following format: FirstAnswer, SecondAnswer."},
};
// Slot 51 takes 10 characters for the 9 of "YOUR, TWO". The third box names Label2, which stands
// fourth in the label list: the boxes follow slot order, and the labels are found by name.
constexpr AnswerBox Drill29Boxes[] = {
    {"Text1", {5520, 720, 1215, 375}, 51, "Label3"},
    {"Text2", {5520, 1200, 1215, 375}, 52, "Label4(0)"},
    {"Text3", {5520, 1680, 1215, 375}, 53, "Label2"},
};

constexpr DrillLabel Drill30Labels[] = {
    {"Label1", {720, 720, 5775, 975}, LabelStyle::Plain, false, false,
     "Words that sound or look alike, yet have different meanings, are called......"},
};
// The last slot, 54. After this box the count in slotPlaces stands at 55, which is how it knows
// that every slot has been given a box.
constexpr AnswerBox Drill30Boxes[] = {
    {"Text1", {3360, 960, 1815, 375}, 54, "Label1"},
};

// Keep drill n at position n - 1: catalogueEntry reads the table by position, and slotPlaces
// numbers the slots by walking it from top to bottom. An entry refers to its label and box arrays
// by name, so a copied row needs both names changed. Width and height are given per drill because
// drill 25 is wider, 7440 against 7365.
constexpr DrillEntry Drills[] = {
    {1, "DRILL 1/30", 7365, 3990, Drill1Labels, Drill1Boxes, false, FirstDrillButtons},
    {2, "DRILL 2/30", 7365, 3990, Drill2Labels, Drill2Boxes, true, DrillButtons},
    {3, "DRILL 3/30", 7365, 3990, Drill3Labels, Drill3Boxes, false, DrillButtons},
    {4, "DRILL 4/30", 7365, 3990, Drill4Labels, Drill4Boxes, false, DrillButtons},
    {5, "DRILL 5/30", 7365, 3990, Drill5Labels, Drill5Boxes, false, DrillButtons},
    {6, "DRILL 6/30", 7365, 3990, Drill6Labels, Drill6Boxes, false, DrillButtons},
    {7, "DRILL 7/30", 7365, 3990, Drill7Labels, Drill7Boxes, false, DrillButtons},
    {8, "DRILL 8/30", 7365, 3990, Drill8Labels, Drill8Boxes, false, DrillButtons},
    {9, "DRILL 9/30", 7365, 3990, Drill9Labels, Drill9Boxes, false, DrillButtons},
    {10, "DRILL 10/30", 7365, 3990, Drill10Labels, Drill10Boxes, false, DrillButtons},
    {11, "DRILL 11/30", 7365, 3990, Drill11Labels, Drill11Boxes, false, DrillButtons},
    {12, "DRILL 12/30", 7365, 3990, Drill12Labels, Drill12Boxes, false, DrillButtons},
    {13, "DRILL 13/30", 7365, 3990, Drill13Labels, Drill13Boxes, false, DrillButtons},
    {14, "DRILL 14/30", 7365, 3990, Drill14Labels, Drill14Boxes, false, DrillButtons},
    {15, "DRILL 15/30", 7365, 3990, Drill15Labels, Drill15Boxes, false, DrillButtons},
    {16, "DRILL 16/30", 7365, 3990, Drill16Labels, Drill16Boxes, false, DrillButtons},
    {17, "DRILL 17/30", 7365, 3990, Drill17Labels, Drill17Boxes, false, DrillButtons},
    {18, "DRILL 18/30", 7365, 3990, Drill18Labels, Drill18Boxes, false, DrillButtons},
    {19, "DRILL 19/30", 7365, 3990, Drill19Labels, Drill19Boxes, false, DrillButtons},
    {20, "DRILL 20/30", 7365, 3990, Drill20Labels, Drill20Boxes, false, DrillButtons},
    {21, "DRILL 21/ 30", 7365, 3990, Drill21Labels, Drill21Boxes, false, DrillButtons},
    {22, "DRILL 22/30", 7365, 3990, Drill22Labels, Drill22Boxes, false, DrillButtons},
    {23, "DRILL 23/30", 7365, 3990, Drill23Labels, Drill23Boxes, false, DrillButtons},
    {24, "DRILL 24/30", 7365, 3990, Drill24Labels, Drill24Boxes, false, DrillButtons},
    {25, "DRILL 25/30", 7440, 3990, Drill25Labels, Drill25Boxes, false, DrillButtons},
    {26, "DRILL 26/30", 7365, 3990, Drill26Labels, Drill26Boxes, false, DrillButtons},
    {27, "DRILL 27/30", 7365, 3990, Drill27Labels, Drill27Boxes, false, DrillButtons},
    {28, "DRILL28/30", 7365, 3990, Drill28Labels, Drill28Boxes, false, DrillButtons},
    {29, "DRILL 29/30", 7365, 3990, Drill29Labels, Drill29Boxes, false, DrillButtons},
    {30, "DRILL 30/30", 7365, 3990, Drill30Labels, Drill30Boxes, false, LastDrillButtons},
};
// clang-format on

// The boxes number the slots in drill order and, within a drill, in box order, each slot
// once: slot 1 is Text1 of DRILL1.
constexpr std::array<SlotPlace, SlotCount> slotPlaces()
{
    std::array<SlotPlace, SlotCount> places{};
    // The slot expected next. It runs on from one drill to the next and is not reset, which is
    // what makes the slot numbers unique over the whole catalogue.
    int next = 1;
    for (const DrillEntry& entry : Drills) {
        for (std::size_t i = 0; i < entry.boxes.size(); ++i) {
            // Each box must carry exactly the expected number, so a gap, a repeat or a swap is
            // caught at the first box that is wrong. The second test catches a box too many: a
            // slot 55 would match the count but fall outside the array.
            if (entry.boxes[i].slot != next || next > SlotCount)
                throw std::logic_error("answer boxes out of slot order");
            // Drill and box are both kept counting from 1. Drills 1 and 2 use up slots 1 and 2, so
            // the second box of drill 3 is slot 4 and position 3 receives {3, 2}.
            places[std::size_t(next - 1)] = {.drill = entry.number, .box = int(i + 1)};
            ++next;
        }
    }
    // The count ends one past the last slot filled, 55 for 54 slots. With too few boxes the places
    // at the end would keep their zeros and point at a drill 0 that doesn't exist.
    if (next != SlotCount + 1)
        throw std::logic_error("answer boxes do not fill every slot");
    return places;
}
// Being constexpr, the table is worked out while compiling. A throw in slotPlaces is then a build
// error, and none of its exceptions can reach the running program.
constexpr std::array<SlotPlace, SlotCount> SlotPlaces = slotPlaces();

// Each box names its sentence: one label of its own drill screen, not a note.
constexpr bool sentencesNamed()
{
    for (const DrillEntry& entry : Drills) {
        for (const AnswerBox& box : entry.boxes) {
            // Counted afresh for each box, so that a name that matches nothing and a name that
            // matches twice are both noticed.
            int found = 0;
            for (const DrillLabel& label : entry.labels) {
                // As string views the names are compared character by character, not by address.
                // Case counts: "label2" would not match "Label2".
                if (std::string_view(label.name) == std::string_view(box.sentence)) {
                    // A note only explains how to write the answer. If a box named one,
                    // questionFor would return that explanation as the question.
                    if (label.style == LabelStyle::Note)
                        throw std::logic_error("an answer box's sentence is a note");
                    ++found;
                }
            }
            // With no match questionFor would return an empty string, and with two it would
            // silently take the first. The count has to be exactly one to rule out both.
            if (found != 1)
                throw std::logic_error("an answer box's sentence is not one label of its drill");
        }
    }
    return true;
}
// The function returns true or throws, and a throw during constant evaluation stops the build.
// Wrong names are therefore found before the program can be run.
static_assert(sentencesNamed());

} // namespace

// In drill order, drill 1 first. The span refers to the static table, so it stays valid for the
// whole run.
std::span<const DrillEntry> drills()
{
    return Drills;
}

// Takes the drill number counting from 1: drill 7 is read from position 6. The reference is to
// static storage and may be kept.
const DrillEntry& catalogueEntry(int number)
{
    // Tested before the subtraction, since 0 would read position -1. The 30 in the message is
    // plain text and has to be changed by hand if DrillCount ever is.
    if (number < 1 || number > DrillCount)
        throw std::out_of_range("drill number outside 1..30");
    return Drills[number - 1];
}

// Gives "DRILL7" for 7, without padding or a space, unlike the entry's title "DRILL 7/30". The
// number isn't checked, so one outside the catalogue yields the name of a screen that has no
// entry.
QString drillScreenName(int number)
{
    return QStringLiteral("DRILL") + QString::number(number);
}

// The limit is looked up through the slot, so it is kept in one place, the answer key. For the
// second box of drill 12, slot 17, it is 4. A box that isn't from the catalogue may carry a slot
// out of range, and answerSlot then throws std::out_of_range.
int maxLength(const AnswerBox& box)
{
    return answerSlot(box.slot).maxLength;
}

// The way back from a slot to its box, read from the table built while compiling, so nothing is
// searched. Slot 48 gives {27, 2}: the second box of drill 27.
SlotPlace slotPlace(int slot)
{
    if (slot < 1 || slot > SlotCount)
        throw std::out_of_range("answer slot outside 1..54");
    return SlotPlaces[std::size_t(slot - 1)];
}

// The index counts from 0 while SlotPlace counts boxes from 1, so pass box - 1. Slot 29 is at {18,
// 2}: index 1 of drill 18 gives "Go down this______and turn_______the left." The index isn't
// checked and must be below entry.boxes.size().
QString questionFor(const DrillEntry& entry, std::size_t index)
{
    const std::string_view sentence = entry.boxes[index].sentence;
    for (const DrillLabel& label : entry.labels) {
        // The text is returned as it stands in the table, with its underscores and runs of spaces.
        // The first match is enough because sentencesNamed has shown that there is exactly one.
        if (label.name == sentence)
            return QString::fromUtf8(label.text);
    }
    return QString(); // never: the catalogue's check holds
}

} // namespace drill
