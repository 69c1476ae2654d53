// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsentryreader.h"
#include "runtime/core/linereader.h"
#include "summary/core/entryproblems.h"
#include "summary/core/resultsstore.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace summary {

// What a read is told by the one who runs it: whether to stop early, and where to report
// its progress (in bytes of the file). Both are called on the reading thread and may be
// empty.
struct ReadControl
{
    std::function<bool()> stopped;
    std::function<void(qint64 done, qint64 total)> progressed;
};

// How often a read publishes its progress: every so many lines.
inline constexpr int ProgressLines = 8192;
// The longest line kept whole: the name line of the longest name the name prompt takes
// (up to three bytes a UTF-16 code unit in UTF-8), so no name is cut without a sign.
extern const qint64 MaxLineBytes;

// Feeds one whole line to `reader`: an entry it ends goes into `store`, an unreadable one
// into `problems`.
void feedLine(drill::ResultsEntryReader& reader, const runtime::ReadLine& line, ResultsStore& store,
              EntryProblems& problems);
// The last line of a read, ended by a CR that is the file's last byte, may yet be one
// CR LF: only once more bytes follow is it known to have ended.
bool mayGoOn(const runtime::ReadLine& line, qint64 end, const QString& path);

// One part of the file read on its own: the entries that begin on a line that starts in
// [begin, end), each read to its end even past `end`.
struct ResultsPart
{
    qint64 begin = 0;
    qint64 end = 0;
    ResultsStore store;
    EntryProblems problems;
    // Where an entry begins that the file ends inside (-1: none); nothing after it counts.
    qint64 openEntry = -1;
    // Where a read from the start would go on after this part's entries: a line start.
    qint64 resume = 0;
    // No line starts in [begin, end) (all of it lies inside one long line, which the part
    // before reads): the part holds nothing, and the read goes on where that one said.
    bool withinALine = false;
};

// Takes the parts of a stretch one by one, on the calling thread, in file order; returns
// false to take no more of them.
using PartTaker = std::function<bool(ResultsPart& part)>;

// The stretch [from, size) of the file at `path` cut into parts of some `partBytes`, all but
// the last read side by side on a few threads of their own and handed to `take` in file
// order, each as soon as it and those before it are read. Only a few parts are held at a
// time, whatever the file's size, so a large read costs the memory of its results and
// little more. The last part is left to the caller, as is the whole stretch when it is too
// short to share out (then false is returned and nothing is read). Parts read after
// `control` tells to stop are not handed on. Throws runtime::Error when a part could not be
// read, once those before it have been taken.
bool readPartsSideBySide(const QString& path, qint64 from, qint64 size, qint64 partBytes,
                         const ReadControl& control, const PartTaker& take);

} // namespace summary
