// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/exportfile.h"

#include "runtime/core/error.h"
#include "runtime/core/filereasons.h"
#include "runtime/core/textfile.h"
#include "summary/core/csvtext.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace summary {

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // lstat() looks at the link itself, where stat() would follow it to its target. When it fails,
    // as for a path with no file yet, the write goes ahead.
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode))
        throw runtime::filereasons::writeFailure(
            path, QStringLiteral("it is a symbolic link, and the class summary writes through no "
                                 "link: remove it, or choose another name."));
    runtime::replaceWhole(path, bytes);
}

QString saveCsv(const QString& path, const QAbstractItemModel& model)
{
    return saveBytes(path, csvText(model));
}

QString saveBytes(const QString& path, const QByteArray& bytes)
{
    try {
        // Only a FileError becomes a text for the caller; any other exception passes through.
        writeWholeFile(path, bytes);
    } catch (const runtime::FileError& error) {
        // One arg() call fills both places at once, so a "%2" within the path is not taken for the
        // reason's place.
        return QStringLiteral("The table could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), error.reason());
    }
    return QString();
}

} // namespace summary
