// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsfile.h"

#include "drill/core/resultsentry.h"

#include "runtime/core/error.h"
#include "runtime/core/lockfile.h"
#include "runtime/core/outbox.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/core/textfile.h"

namespace drill {

// Names the results file, appends entries to it, and words what the learner is told when that
// fails or runs are still waiting in the outbox. A failed append is caught by kind, packed into an
// AppendFailure, worded by notSavedMessage() and thrown again as a runtime::Error. Both failure
// messages take their reason from saveFailureReason(), so the same cause reads alike in each.
QString resultsFileName(const runtime::PinnedFolder& folder)
{
    return folder.resolve(QString::fromLatin1(ResultsFileName));
}

QString saveFailureReason(const runtime::AppendFailure& failure)
{
    using Kind = runtime::AppendFailure::Kind;
    switch (failure.kind) {
    case Kind::Unreachable:
        return QString::fromLatin1(FolderUnreachableReason);
    case Kind::NotAnswering:
        return QStringLiteral("the results folder has not answered for 10 seconds.");
    case Kind::LockNameTaken:
        return QStringLiteral("%1 in the results folder is not a lock file and must be removed.")
            .arg(failure.lockName);
    // Leaves the switch for the failure's own reason, which is passed on unchanged.
    case Kind::Other:
        break;
    }
    return failure.reason;
}

QString keptMessage(const runtime::AppendFailure& failure)
{
    // Both values go in with one arg() call, which fills each %1 and keeps a percent sign in the
    // file name or reason from being taken for a placeholder. The reason brings its own full stop.
    return QStringLiteral("The results could not be saved to %1 yet: %2 They are kept on this "
                          "computer and will be added to %1 as soon as the results folder can "
                          "be reached.")
        .arg(failure.fileName, saveFailureReason(failure));
}

int keptRuns(const QString& folder)
{
    return runtime::Outbox().keptCount(folder);
}

QString keptRunsNote(int kept, const QString& fileName)
{
    if (kept <= 0)
        return {};
    if (kept == 1)
        return QStringLiteral("This computer still keeps 1 run for this folder that could not be "
                              "saved yet; it will be added to %1 as soon as the results folder "
                              "can be reached.")
            .arg(fileName);
    // The count goes in first because digits cannot form a new placeholder; the file name, which
    // could, goes in last.
    return QStringLiteral("This computer still keeps %1 runs for this folder that could not be "
                          "saved yet; they will be added to %2 as soon as the results folder "
                          "can be reached.")
        .arg(kept)
        .arg(fileName);
}

QString notSavedMessage(const runtime::AppendFailure& failure)
{
    return QStringLiteral("The results could not be saved to %1: %2")
        .arg(failure.fileName, saveFailureReason(failure));
}

void appendResultsEntry(const runtime::PinnedFolder& folder, const QByteArray& entry,
                        const runtime::AppendOptions& options)
{
    // Resolved ahead of the try block because the FolderUnreachable handler needs the name for its
    // message.
    const QString name = resultsFileName(folder);
    using Kind = runtime::AppendFailure::Kind;
    try {
        runtime::appendWhole(folder, name, entry, options);
    } catch (const runtime::LockNameTaken& error) {
        throw runtime::Error(notSavedMessage(
            {Kind::LockNameTaken, error.fileName(), error.reason(), error.lockName()}));
    } catch (const runtime::FolderUnreachable& error) {
        // The reason passed here is not shown, as this kind has a fixed sentence: "The results
        // could not be saved to 731.dat: the results folder is no longer reachable."
        throw runtime::Error(notSavedMessage({Kind::Unreachable, name, error.reason(), {}}));
    } catch (const runtime::FileError& error) {
        throw runtime::Error(notSavedMessage({Kind::Other, error.fileName(), error.reason(), {}}));
    }
}

} // namespace drill
