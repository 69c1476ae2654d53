// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/exportfile.h"

#include "runtime/core/error.h"
#include "runtime/core/textfile.h"
#include "summary/core/csvtext.h"

#include <QAbstractItemModel>
#include <QDir>

namespace launcher {

QString saveCsv(const QString& path, const QAbstractItemModel& model)
{
    return saveBytes(path, csvText(model));
}

QString saveBytes(const QString& path, const QByteArray& bytes)
{
    try {
        runtime::replaceWhole(path, bytes);
    } catch (const runtime::FileError& error) {
        return QStringLiteral("The table could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), error.reason());
    }
    return QString();
}

} // namespace launcher
