// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsfile.h"

#include "drill/core/resultsentry.h"

#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/textfile.h"

namespace drill {

QString resultsFilePath(const QDir& folder)
{
    return runtime::resolveFileName(folder, QString::fromLatin1(ResultsFileName));
}

void appendResultsEntry(const QDir& folder, const QByteArray& entry,
                        const runtime::AppendOptions& options)
{
    // A runtime::FileError is reworded into one sentence from the file name and reason it carries;
    // other exceptions pass through unchanged. The two-argument arg() fills both places at once,
    // so a "%2" inside a file name is left alone.
    try {
        runtime::appendWhole(resultsFilePath(folder), entry, options);
    } catch (const runtime::FileError& error) {
        throw runtime::Error(QStringLiteral("The results could not be saved to %1: %2")
                                 .arg(error.fileName(), error.reason()));
    }
}

} // namespace drill
