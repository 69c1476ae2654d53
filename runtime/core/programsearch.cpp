// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/programsearch.h"

#include <QDir>
#include <QFileInfo>

namespace runtime {

namespace {

// Turns a bare program name into the absolute path of an executable file by trying every candidate
// name in one folder before going on to the next. Folder order therefore outranks spelling: for
// "tool.exe", a "tool" in the first folder wins over a "tool.exe" in the second. A name that is
// not bare gives an empty string before any folder is looked at.
QStringList candidateNames(const QString& fileName)
{
    QStringList names{fileName};
    // The size check keeps a file named just ".exe" from adding an empty name.
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && fileName.size() > 4)
        names.append(fileName.chopped(4));
    return names;
}

bool isBareName(const QString& fileName)
{
    return !fileName.isEmpty() && !fileName.contains(QLatin1Char('/')) &&
           fileName != QLatin1String(".") && fileName != QLatin1String("..");
}

} // namespace

QString findProgram(const QString& fileName, const QString& ownFolder, const QString& pathVariable)
{
    if (!isBareName(fileName))
        return QString();

    QStringList folders;
    if (QDir::isAbsolutePath(ownFolder))
        folders.append(ownFolder);
    for (const QString& entry : pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            folders.append(entry);
    }

    const QStringList names = candidateNames(fileName);
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QFileInfo candidate(QDir(folder), name);
            if (candidate.isFile() && candidate.isExecutable())
                return candidate.absoluteFilePath();
        }
    }
    return QString();
}

} // namespace runtime
