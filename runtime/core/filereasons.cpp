// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/filereasons.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace runtime::filereasons {

namespace {

// Turns errno values and file modes into plain sentences, and those into errors. Reading and
// writing each word the cases that mean something different to them and pass the rest to a shared
// table, which ends in the system's own text. The two failure functions put the file's name before
// a reason and keep the reason by itself as well, so a caller can build another sentence from it.
QString fileNameOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString systemReason(int error)
{
    // The system's text starts with a capital and has no full stop, so it is fitted into the
    // sentence: "Device or resource busy" becomes "the system reported: device or resource busy."
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return QStringLiteral("the system reported: %1.").arg(text);
}

// The reasons both writing and reading can meet.
QString commonReason(int error)
{
    // Reached only for values the caller's own switch did not name, so a case added there takes
    // precedence over one here.
    switch (error) {
    case EROFS:
        return QStringLiteral("this folder is read-only.");
    case EIO:
        return QStringLiteral("the disk reported an error.");
    case ENAMETOOLONG:
        return QStringLiteral("its name is too long.");
    case ENOTDIR:
        return QStringLiteral("a part of its folder path is not a folder.");
    case ELOOP:
        return QStringLiteral("its path runs through too many links.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many files are open.");
    case ENOMEM:
        return QStringLiteral("there is not enough memory.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("it is not an ordinary file.");
    default:
        return systemReason(error);
    }
}

} // namespace

QString writeReason(int error, bool existed)
{
    switch (error) {
    case EACCES:
    case EPERM:
        // For an existing file the refusal is about the file; for a missing one it is about its
        // folder, so a wrong `existed` blames the wrong thing.
        return existed ? QStringLiteral("you are not allowed to write to it.")
                       : QStringLiteral("you are not allowed to create files in this folder.");
    case ENOSPC:
        return QStringLiteral("the disk is full.");
    case EDQUOT:
        return QStringLiteral("the disk space allowed to you is used up.");
    case EFBIG:
        return QStringLiteral("the file has grown too large.");
    case EISDIR:
        return QStringLiteral("there is a folder of that name in its place.");
    // Taken to mean the folder, where readReason takes the same value to mean the file itself.
    case ENOENT:
        return QStringLiteral("its folder does not exist.");
    case ETXTBSY:
        return QStringLiteral("it is in use as a program.");
    case ENOLCK:
        return QStringLiteral("it could not be locked.");
    default:
        return commonReason(error);
    }
}

QString readReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("it does not exist.");
    case EACCES:
    case EPERM:
        return QStringLiteral("you are not allowed to read it.");
    case EISDIR:
        return QStringLiteral("it is a folder.");
    default:
        return commonReason(error);
    }
}

QString notRegularReason(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder.");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe, not an ordinary file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not an ordinary file.");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not an ordinary file.");
    // A regular file's mode would end up here too, so callers test S_ISREG first, as
    // openRegularFile does.
    return QStringLiteral("it is not an ordinary file.");
}

FileError readFailure(const QString& path, const QString& reason)
{
    // "/data/731.dat" with "it is a folder." gives "731.dat could not be read: it is a folder.",
    // while the error keeps the full path.
    return FileError(path, reason,
                     QStringLiteral("%1 could not be read: %2").arg(fileNameOf(path), reason));
}

FileError writeFailure(const QString& path, const QString& reason)
{
    return FileError(path, reason,
                     QStringLiteral("%1 could not be written: %2").arg(fileNameOf(path), reason));
}

} // namespace runtime::filereasons
