// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/lockfile.h"

#include "runtime/core/descriptor.h"
#include "runtime/core/filereasons.h"
#include "runtime/core/pinnedfolder.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

using namespace std::chrono_literals;
using filereasons::writeFailure;
using filereasons::writeReason;

// Refusals to create the lock file while none is there, in a row, before the refusal is
// taken as meant (a folder one may not create files in).
constexpr int MaxRefusalsWithoutLockFile = 3;

// A lock file is a few dozen bytes; anything longer is not one of ours.
constexpr qsizetype MaxLockFileBytes = 512;

// The contents of the lock file at `name`, or a null array when it cannot be read.
QByteArray readLockFile(int folder, const QByteArray& name, struct stat* info = nullptr)
{
    int fd;
    do {
        fd = ::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes(MaxLockFileBytes, Qt::Uninitialized);
    ssize_t count;
    do {
        count = ::pread(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
    } while (count < 0 && errno == EINTR);
    struct stat own = {};
    const bool described = ::fstat(fd, info ? info : &own) == 0;
    ::close(fd);
    if (count < 0 || !described)
        return QByteArray();
    bytes.resize(count);
    return bytes.isNull() ? QByteArray("") : bytes;
}

// Puts `from` back at `to` only if nothing has taken `to` meanwhile.
bool renameWithoutReplacing(int folder, const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that kind of rename: a new link fails when the name is taken.
    if (::linkat(folder, from.constData(), folder, to.constData(), 0) != 0)
        return false;
    ::unlinkat(folder, from.constData(), 0);
    return true;
}

// The time a lock file says it was taken, by the clock of the computer that took it; invalid
// when it says none (it was left before its contents were written).
QDateTime takenAt(const QByteArray& contents)
{
    for (const QByteArray& line : contents.split('\n')) {
        if (line.startsWith("time "))
            return QDateTime::fromString(QString::fromLatin1(line.mid(5)), Qt::ISODateWithMs);
    }
    return QDateTime();
}

// Older than `staleAge` by the server's time stamp and, when it holds one, by the time written
// in it, each against this computer's clock: a server or a computer whose clock is behind by
// more than the bound cannot make a lock just taken look stale on its own.
bool isStale(const QByteArray& contents, const struct stat& info, std::chrono::seconds staleAge)
{
    const auto now = std::chrono::system_clock::now();
    if (now - std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) <= staleAge)
        return false;
    const QDateTime taken = takenAt(contents);
    return !taken.isValid() ||
           taken.secsTo(QDateTime::currentDateTimeUtc()) > qint64(staleAge.count());
}

} // namespace

QString LockFile::nameFor(const QString& fileName)
{
    return fileName.toLower() + QStringLiteral(".lock");
}

LockFile::LockFile(const PinnedFolder& folder, const QString& fileName, const QString& filePath,
                   const Options& options)
    : m_folder(folder.descriptor()), m_name(QFile::encodeName(nameFor(fileName))),
      m_filePath(filePath)
{
    std::chrono::microseconds pause = 500us;
    while (!tryTake()) {
        if (breakIfStale(options.staleAge))
            continue;
        const auto now = std::chrono::steady_clock::now();
        if (now >= options.deadline)
            throw writeFailure(m_filePath, QStringLiteral("another program kept it locked."));
        const auto step =
            std::min<std::chrono::steady_clock::duration>(pause, options.deadline - now);
        if (options.pause)
            options.pause(std::chrono::ceil<std::chrono::milliseconds>(step));
        else
            std::this_thread::sleep_for(step);
        // Over a network each try is a round trip to the server: no faster than every 20 ms.
        pause = std::min<std::chrono::microseconds>(pause * 2, 20ms);
    }
}

LockFile::~LockFile()
{
    // Removed only while still ours: a lock broken as stale belongs to its new holder.
    if (m_held && stillHeld())
        ::unlinkat(m_folder, m_name.constData(), 0);
}

bool LockFile::tryTake()
{
    // A token of this take alone, so that a lock file is told from any other, also one of
    // the same process taken later.
    m_contents = QStringLiteral("host %1\nprocess %2\ntime %3\ntoken %4\n")
                     .arg(QSysInfo::machineHostName())
                     .arg(::getpid())
                     .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
                     .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                     .toUtf8();
    int fd;
    do {
        fd = ::openat(m_folder, m_name.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            return false;
        // SFTP has no answer for "it exists": sshfs reports a lock file that is there as
        // EPERM. A lock file that is there is held; one gone by now was given up meanwhile.
        if ((error == EPERM || error == EACCES) && m_refusals++ < MaxRefusalsWithoutLockFile) {
            struct stat info = {};
            if (::fstatat(m_folder, m_name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                m_refusals = 0;
            return false;
        }
        if (isConnectionLost(error))
            throw FolderUnreachable(writeFailure(m_filePath, FolderUnreachable::reasonText()));
        throw writeFailure(m_filePath, writeReason(error, false));
    }
    qsizetype written = 0;
    const int error = writeFully(fd, m_contents, written);
    ::close(fd);
    if (error) {
        ::unlinkat(m_folder, m_name.constData(), 0);
        throw writeFailure(m_filePath, writeReason(error, true));
    }
    m_held = true;
    return true;
}

bool LockFile::breakIfStale(std::chrono::seconds staleAge)
{
    struct stat found = {};
    const QByteArray contents = readLockFile(m_folder, m_name, &found);
    if (contents.isNull())
        return errno == ENOENT; // given up meanwhile: try again at once
    if (!isStale(contents, found, staleAge))
        return false;

    const QByteArray aside = m_name + ".stale-" + QSysInfo::machineHostName().toUtf8() + '-' +
                             QByteArray::number(::getpid()) + '-' +
                             QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    if (::renameat(m_folder, m_name.constData(), m_folder, aside.constData()) != 0)
        return errno == ENOENT;
    struct stat renamed = {};
    const QByteArray renamedContents = readLockFile(m_folder, aside, &renamed);
    if (renamed.st_dev == found.st_dev && renamed.st_ino == found.st_ino &&
        renamedContents == contents) {
        ::unlinkat(m_folder, aside.constData(), 0);
        return true;
    }
    // Another program broke the stale lock first and has taken the lock since: its lock goes
    // back, unless yet another program holds the name by now.
    if (!renameWithoutReplacing(m_folder, aside, m_name))
        ::unlinkat(m_folder, aside.constData(), 0);
    return false;
}

bool LockFile::stillHeld() const
{
    return readLockFile(m_folder, m_name) == m_contents;
}

} // namespace runtime
