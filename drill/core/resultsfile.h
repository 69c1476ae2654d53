// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/deliverer.h"
#include "runtime/core/textfile.h"

#include <QByteArray>
#include <QString>

namespace runtime {
class PinnedFolder;
}

namespace drill {

// Why an entry could not be saved when the results folder pinned at the program's start has
// gone (the share unmounted, or an empty mount point in its place); the report screens say
// the same when they cannot read it.
inline constexpr char FolderUnreachableReason[] = "the results folder is no longer reachable.";

// The results file's name in `folder`: "731.dat" matched without regard to case, so an
// existing "731.DAT" is the same file; of several spellings, the one the launcher's report
// screen reads too (runtime::resolveFileName).
QString resultsFileName(const runtime::PinnedFolder& folder);

// The plain reason an entry could not be saved now, e.g. "the disk is full."
QString saveFailureReason(const runtime::AppendFailure& failure);
// What the learner is told when the entry could not be saved now and is kept on this
// computer: "The results could not be saved to 731.dat yet: REASON They are kept ...".
QString keptMessage(const runtime::AppendFailure& failure);
// What the learner is told when the entry could not be saved, nor kept.
QString notSavedMessage(const runtime::AppendFailure& failure);

// How many of this module's runs this computer keeps for `folder` (its path as
// runtime::PinnedFolder::path() gives it) until they can be added to the results file. Reads
// this computer's outbox only; 0 when it cannot be read.
int keptRuns(const QString& folder);
// The line that says so, naming `fileName` as the reader shows it ("731.DAT"); empty when
// this computer keeps none.
QString keptRunsNote(int kept, const QString& fileName);

// Appends one whole results entry to the results file in `folder`, creating the file if
// it is missing; earlier bytes are never changed. Throws runtime::Error with the sentence
// the learner is shown, e.g. "The results could not be saved to 731.dat: the disk is full."
void appendResultsEntry(const runtime::PinnedFolder& folder, const QByteArray& entry,
                        const runtime::AppendOptions& options = {});

} // namespace drill
