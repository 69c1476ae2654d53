// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsfile.h"

#include "drill/core/resultsentry.h"

#include "runtime/core/error.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/core/textfile.h"

namespace drill {

QString resultsFileName(const runtime::PinnedFolder& folder)
{
    return folder.resolve(QString::fromLatin1(ResultsFileName));
}

void appendResultsEntry(const runtime::PinnedFolder& folder, const QByteArray& entry,
                        const runtime::AppendOptions& options)
{
    const QString name = resultsFileName(folder);
    try {
        runtime::appendWhole(folder, name, entry, options);
    } catch (const runtime::FolderUnreachable&) {
        throw runtime::Error(QStringLiteral("The results could not be saved to %1: %2")
                                 .arg(name, QString::fromLatin1(FolderUnreachableReason)));
    } catch (const runtime::FileError& error) {
        throw runtime::Error(QStringLiteral("The results could not be saved to %1: %2")
                                 .arg(error.fileName(), error.reason()));
    }
}

} // namespace drill
