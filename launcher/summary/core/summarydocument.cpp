// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/summarydocument.h"

#include "launcher/summary/core/csvtext.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QSaveFile>

namespace launcher {

// Saves a table, or bytes made elsewhere, through one path: the CSV text is built in memory and
// handed to saveBytes(), whose result is returned unchanged.
QString saveCsv(const QString& path, const QAbstractItemModel& model)
{
    return saveBytes(path, csvText(model));
}

QString saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Nothing reaches `path` before commit(); after a short write the unsaved temporary file is
    // dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("The table could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

} // namespace launcher
