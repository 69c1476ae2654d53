// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsformat.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

namespace drill {

inline constexpr char ResultsFileName[] = "731.dat";
constexpr int ResultsEntryLineCount = results_format::EntryLineCount;

// The 75 lines of the run's results entry (results_format::EntryLines), the learner name
// and the wrong answers exactly as typed.
QStringList resultsEntryLines(const RunState& run, const Score& score,
                              const QDateTime& completedAt);

// The entry as the results file holds it: UTF-8, every line followed by CR LF.
//
// A learner can paste a line break or another control character into the name prompt or
// an answer box, and a reader of the file would take some of them for line ends. So in
// the file only, every C0 control (U+0000 to U+001F, tab included), DEL and the Unicode
// line ends U+0085, U+2028 and U+2029 are written as a space: the entry always has
// exactly 75 lines and every other character is kept.
QByteArray resultsEntryBytes(const RunState& run, const Score& score, const QDateTime& completedAt);

// `text` as the results file stores it: each of those characters as a space.
QString storedText(QString text);

} // namespace drill
