// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/filenames.h"

#include <QFile>
#include <QStringList>

namespace runtime {

// Looks through the folder's entries for the name in any case and falls back to the name as given.
QString resolveFileName(const QDir& folder, const QString& name)
{
    // Left unsorted because the loop below finds the lowest name itself. System entries include
    // links whose target is missing.
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    QString chosen;
    QByteArray chosenBytes;
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Compared as the bytes on disk, so the choice does not hang on the locale or the
        // listing's order.
        const QByteArray bytes = QFile::encodeName(entry);
        if (chosen.isNull() || bytes < chosenBytes) {
            chosen = entry;
            chosenBytes = bytes;
        }
    }
    return folder.filePath(chosen.isNull() ? name : chosen);
}

} // namespace runtime
