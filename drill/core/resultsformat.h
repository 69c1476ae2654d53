// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"

#include <array>
#include <string_view>

namespace drill::results_format {

// The fixed texts of a results entry, runs of blanks included, in the order they stand.
// The writer (resultsentry.h) and the reader (resultsentryreader.h) both build on these,
// so the format has one home. All of them are plain ASCII.

inline constexpr char BeginEntry[] = "--Begin Entry--";
inline constexpr char ModuleLine[] = "Module               :Wordmere 731 Homonyms";
inline constexpr char CompletedOnLabel[] = "Completed On             :";
inline constexpr char CompletedByLabel[] = "Completed By             :";
inline constexpr char SummaryResults[] = "Summary Results               :";
inline constexpr char AskedLabel[] = "Number of Questions Asked                 :";
inline constexpr char CorrectLabel[] = "Number of Questions Correct              :";
inline constexpr char WrongLabel[] = "Number of Questions Wrong                :";
inline constexpr char PerformanceAnalysis[] = "Performance Analysis:";
inline constexpr char EndEntry[] = "--End Entry--";
inline constexpr int DashLineLength = 128;

// An answer report line is "Q", the slot number, then one of these. Slot 31's wrong form
// lacks the blank before the slash; every other form has it.
inline constexpr char AnsweredCorrectly[] = " /User Answered Correctly!";
inline constexpr char AnsweredWrong[] = " /User Answered Wrong= ";
inline constexpr char AnsweredWrongWithoutBlank[] = "/User Answered Wrong= ";
inline constexpr int SlotWithoutBlank = 31;

// The Completed On line's date and time: "MM-DD-YYYY" directly followed by "HH:MM:SS".
inline constexpr int CompletedOnLength = 18;

// What one line of an entry holds.
enum class LineKind
{
    Empty,
    Fixed,       // exactly `text`
    Dashes,      // DashLineLength dashes
    CompletedOn, // `text`, then the date and time
    CompletedBy, // `text`, then the learner name
    Asked,       // `text`, then the count
    Correct,
    Wrong,
    Answer, // the answer report line of the next slot
};

struct EntryLine
{
    LineKind kind;
    const char* text = nullptr;
};

inline constexpr int EntryLineCount = 75;

// The lines of an entry in the order they stand, one answer line per slot from slot 1 on.
// The first line is empty, so entries appended one after another stand one empty line apart.
inline constexpr std::array<EntryLine, EntryLineCount> EntryLines = [] {
    constexpr EntryLine head[] = {
        {LineKind::Empty},
        {LineKind::Fixed, BeginEntry},
        {LineKind::Empty},
        {LineKind::Fixed, ModuleLine},
        {LineKind::CompletedOn, CompletedOnLabel},
        {LineKind::CompletedBy, CompletedByLabel},
        {LineKind::Empty},
        {LineKind::Fixed, SummaryResults},
        {LineKind::Dashes},
        {LineKind::Empty},
        {LineKind::Asked, AskedLabel},
        {LineKind::Correct, CorrectLabel},
        {LineKind::Wrong, WrongLabel},
        {LineKind::Empty},
        {LineKind::Dashes},
        {LineKind::Fixed, PerformanceAnalysis},
        {LineKind::Empty},
    };
    constexpr EntryLine tail[] = {
        {LineKind::Empty},
        {LineKind::Dashes},
        {LineKind::Empty},
        {LineKind::Fixed, EndEntry},
    };
    constexpr int answers = EntryLineCount - int(std::size(head)) - int(std::size(tail));
    static_assert(answers == SlotCount, "one answer line per slot");
    std::array<EntryLine, EntryLineCount> lines{};
    int at = 0;
    for (const EntryLine& line : head)
        lines[std::size_t(at++)] = line;
    for (int slot = 1; slot <= answers; ++slot)
        lines[std::size_t(at++)] = {LineKind::Answer};
    for (const EntryLine& line : tail)
        lines[std::size_t(at++)] = line;
    return lines;
}();

// Where in EntryLines (0-based) the first line of `kind` stands, or the line of `text`.
// The texts are compared, not their addresses (every Fixed line has one): GCC cannot
// compare addresses at compile time in a build with AddressSanitizer.
constexpr int entryLineOf(LineKind kind, std::string_view text = {})
{
    for (int at = 0; at < EntryLineCount; ++at) {
        const EntryLine& line = EntryLines[std::size_t(at)];
        if (line.kind == kind &&
            (text.empty() || (kind == LineKind::Fixed && std::string_view(line.text) == text)))
            return at;
    }
    return -1;
}
inline constexpr int BeginEntryLine = entryLineOf(LineKind::Fixed, BeginEntry);
inline constexpr int FirstAnswerLine = entryLineOf(LineKind::Answer); // slot 1's
static_assert(entryLineOf(LineKind::Fixed, EndEntry) == EntryLineCount - 1,
              "an entry ends with its End Entry line");

} // namespace drill::results_format
