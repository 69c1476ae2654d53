// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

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

// Line 5's date and time: "MM-DD-YYYY" directly followed by "HH:MM:SS".
inline constexpr int CompletedOnLength = 18;

} // namespace drill::results_format
