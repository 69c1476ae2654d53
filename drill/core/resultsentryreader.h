// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/entryproblem.h"
#include "drill/core/runstate.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>

namespace drill {

// One results entry read back from a results file: the values the writer put into it.
struct ReadEntry
{
    QString learnerName;   // as typed, blanks kept
    QDateTime completedAt; // the date and time as written, in Qt::UTC (the file names no zone)
    int asked = 0;
    int correct = 0;
    int wrong = 0;
    std::array<bool, SlotCount> right{}; // slot n is right[n - 1]
    // The text of each wrong slot as typed (and as the file holds it); empty for right ones.
    std::array<QString, SlotCount> typed{};
};

// The inverse of the results entry writer: reads entries from the lines of a results file,
// fed one at a time in file order, each without its line end. Keeps only the entry it is in.
//
// An entry starts at a "--Begin Entry--" line and must then follow the 75-line format
// exactly up to "--End Entry--". Lines outside entries are ignored. An entry in which a
// line is out of place, of another module, with a date that does not parse, with slot
// lines missing or out of order, or with totals that disagree with its slot lines, is
// unreadable; when the line that broke it is itself a "--Begin Entry--" line, a new entry
// starts there. An entry the lines end inside is left pending (see inEntry()).
//
// The fixed texts are ASCII, so they are matched on the bytes; the learner name and the
// typed answers are decoded by the report screens' rule (UTF-8, else Windows-1252).
class ResultsEntryReader
{
public:
    enum class Fed
    {
        Nothing,    // the line was taken; no entry ended
        Entry,      // the line ended a readable entry, now in entry()
        Unreadable, // the line showed that the entry it was in cannot be read
    };

    // `offset` is the file offset of the line's first byte, kept while an entry is open.
    Fed feed(QByteArrayView line, qint64 offset);

    const ReadEntry& entry() const { return m_entry; }
    // Why the entry was unreadable, after feed() said so.
    const EntryProblem& problem() const { return m_problem; }
    // The open entry as a problem of the kind EndsInside, for when the file ends in it.
    EntryProblem endsInside() const;
    // True while an entry has begun and not yet ended: the lines so far end inside it.
    bool inEntry() const { return m_line > 0; }
    // The offset of the "--Begin Entry--" line of the open entry, or of the entry just read.
    qint64 entryStart() const { return m_entryStart; }
    // Forgets the open entry.
    void reset() { m_line = 0; }

private:
    bool take(QByteArrayView line);
    void begin(qint64 offset);
    void noteProblem(QByteArrayView line, qint64 offset);

    ReadEntry m_entry;
    EntryProblem m_problem;
    int m_line = 0; // the entry's line number (2 to 75) of the last line taken; 0 outside
    int m_rightCount = 0;
    qint64 m_entryStart = 0;
};

} // namespace drill
