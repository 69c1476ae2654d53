// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace drill {

// Why a results entry could not be read, and where: what a teacher needs to find it in the
// file and see what is wrong with it.
struct EntryProblem
{
    enum class Kind
    {
        EndsInside,         // the file ends inside the entry
        TotalsDisagree,     // its counts are not those of its question lines
        NotAQuestionLine,   // a line where a question line belongs is not that question's
        OtherModule,        // its module line names another module
        DateUnreadable,     // its date and time do not read as a date and time
        CountUnreadable,    // a count line holds no count
        AnotherEntryBegins, // a "--Begin Entry--" line stands inside it
        LineOutOfPlace,     // any other line that is not what the format puts there
    };

    Kind kind = Kind::EndsInside;
    qint64 entryOffset = 0; // of its "--Begin Entry--" line
    qint64 lineOffset = 0;  // of the line that broke it (for EndsInside, the entry's)
    int question = 0;       // for NotAQuestionLine: the question whose line belongs there
    bool nameRead = false;  // the Completed By line was read
    QString learnerName;    // as typed, when it was read
};

// The reason in plain words, lower case, without a full stop: "the file ends inside it",
// "line 31 is not a question line". `lineNumber` is the file's line number (from 1) of
// the line that broke the entry.
QString problemReason(const EntryProblem& problem, qint64 lineNumber);

} // namespace drill
