// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/runanswers.h"

#include "drill/core/resultsentry.h"
#include "runtime/core/error.h"
#include "runtime/core/linereader.h"
#include "summary/core/resultsstore.h"

namespace summary {

namespace {

// An entry is a few kilobytes: read in small pieces, so that reading many runs' answers one
// after another costs little more than their entries' bytes.
constexpr qint64 EntryReadBytes = 8 * 1024;

// Given for every mismatch alike: an offset that no longer begins an entry, an unreadable line, an
// entry cut short, or a different run found there. File errors carry their own message instead.
const QString Moved = QStringLiteral(
    "The results file has changed since it was read, and this run's entry is no longer "
    "where it was. Refresh (F5) reads the file again.");

// Puts slot n at bit n - 1, the layout of RunRecord::rightBits, so that an entry read back can be
// compared with the stored run in one ==.
SlotResults rightOf(const drill::ReadEntry& entry)
{
    SlotResults right;
    for (int slot = 0; slot < drill::SlotCount; ++slot)
        right.set(std::size_t(slot), entry.right[std::size_t(slot)]);
    return right;
}

} // namespace

SlotResults slotResults(const ResultsStore& store, int run)
{
    return SlotResults(store.runs()[std::size_t(run)].rightBits);
}

// Copies out what readRunAnswers() needs, so the reading itself never touches the store. The ties
// go along because the learner's key was made with them. `run` must be a valid index; it is not
// checked here.
RunIdentity runIdentity(const ResultsStore& store, int run)
{
    const RunRecord& record = store.runs()[std::size_t(run)];
    return {.offset = record.offset,
            .completedAt = record.completedAt,
            .learnerKey = store.learners()[record.learner].key,
            .ties = store.ties(),
            .right = slotResults(store, run)};
}

RunAnswers readRunAnswers(const QString& path, const RunIdentity& run)
{
    RunAnswers answers;
    try {
        runtime::LineReader lines(path, run.offset, runtime::DefaultMaxLineBytes, EntryReadBytes);
        drill::ResultsEntryReader reader;
        runtime::ReadLine line;
        // The entry's lines from its "--Begin Entry--" (its second line) to its last.
        for (int taken = 0; taken < drill::ResultsEntryLineCount - 1 && lines.next(line); ++taken) {
            const auto fed = reader.feed(line.bytes, line.offset);
            // The very first line must open an entry. Otherwise the offset is stale, and reading
            // on could only find something else.
            if (fed == drill::ResultsEntryReader::Fed::Unreadable ||
                (taken == 0 && !reader.inEntry()))
                break;
            if (fed != drill::ResultsEntryReader::Fed::Entry)
                continue;
            const drill::ReadEntry& entry = reader.entry();
            // The name is compared by its key under the run's own ties, so another spelling of the
            // same learner still matches.
            if (entry.completedAt == run.completedAt && rightOf(entry) == run.right &&
                run.ties.keyOf(entry.learnerName) == run.learnerKey) {
                answers.entry = entry;
                return answers;
            }
            // A whole entry that is not this run ends the search, as only the entry at the offset
            // can be it.
            break;
        }
        answers.problem = Moved;
    } catch (const runtime::FileError& error) {
        answers.problem = error.message();
    }
    return answers;
}

} // namespace summary
