// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classlist.h"

#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/linereader.h"
#include "runtime/core/textdecoding.h"
#include "summary/core/exportfile.h"
#include "summary/core/resultsstore.h"

#include <QFileInfo>

namespace launcher {

ClassList::ClassList(const QStringList& names)
{
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        const QString key = ResultsStore::learnerKey(trimmed);
        if (key.isEmpty() || m_keys.contains(key))
            continue;
        m_keys.insert(key);
        m_keyList.append(key);
        m_names.append(trimmed);
    }
}

QByteArray ClassList::bytes() const
{
    QByteArray bytes;
    for (const QString& name : m_names)
        bytes += name.toUtf8() + "\r\n";
    return bytes;
}

ClassListRead readClassList(const QDir& folder)
{
    const QString path = runtime::resolveFileName(folder, QLatin1String(ClassListFileName));
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    try {
        // The line reader opens without blocking and refuses anything but an ordinary file.
        runtime::LineReader lines(path);
        if (lines.sizeAtOpen() > MaxClassListBytes)
            return {.status = ClassListRead::Status::Unreadable,
                    .reason = QStringLiteral("it is too large to be a class list.")};
        QStringList names;
        runtime::ReadLine line;
        while (lines.next(line))
            names.append(runtime::decodeLine(line.bytes));
        return {.status = ClassListRead::Status::Read, .list = ClassList(names)};
    } catch (const runtime::FileError& error) {
        return {.status = ClassListRead::Status::Unreadable, .reason = error.reason()};
    }
}

void saveClassList(const QDir& folder, const ClassList& list)
{
    const QString path = runtime::resolveFileName(folder, QLatin1String(ClassListFileName));
    writeWholeFile(path, list.bytes());
}

} // namespace launcher
