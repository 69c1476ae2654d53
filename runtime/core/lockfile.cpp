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
QByteArray readLockFile(int folder, const QByteArray& name)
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
    ::close(fd);
    if (count < 0)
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

// A name of this program's own beside the lock file, for `purpose`.
QByteArray ownName(const QByteArray& lockName, const char* purpose)
{
    return lockName + '.' + purpose + '-' + QSysInfo::machineHostName().toUtf8() + '-' +
           QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Not written by its holder for longer than `staleAge` by the server's clock, or dated
// further ahead than that: no holder's writes give such a time stamp.
bool isStale(const struct stat& info, std::chrono::seconds serverNow, std::chrono::seconds staleAge)
{
    const auto age = serverNow - std::chrono::seconds(info.st_mtim.tv_sec);
    return age > staleAge || age < -staleAge;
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
    m_refresher =
        std::thread([this, every = options.refreshEvery] { refreshUntilReleased(every); });
}

LockFile::~LockFile()
{
    if (m_refresher.joinable()) {
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_releasing = true;
        }
        m_released.notify_all();
        m_refresher.join();
    }
    if (m_fd < 0)
        return;
    // Removed only while still ours: a lock broken as stale belongs to its new holder. It is
    // closed first: a FUSE share (sshfs) keeps a file removed while open as a hidden file.
    const bool held = stillHeld();
    ::close(m_fd);
    if (held)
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
    if (error) {
        ::close(fd);
        ::unlinkat(m_folder, m_name.constData(), 0);
        throw writeFailure(m_filePath, writeReason(error, true));
    }
    m_fd = fd;
    return true;
}

std::optional<std::chrono::seconds> LockFile::serverNow()
{
    using namespace std::chrono;
    if (!m_serverTime) {
        // The server dates a file it makes: that date is its "now".
        const QByteArray probe = ownName(m_name, "now");
        int fd;
        do {
            fd = ::openat(m_folder, probe.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return std::nullopt;
        struct stat info = {};
        const bool dated = ::fstat(fd, &info) == 0;
        ::close(fd);
        ::unlinkat(m_folder, probe.constData(), 0);
        if (!dated)
            return std::nullopt;
        m_serverTime = seconds(info.st_mtim.tv_sec);
        m_probedAt = steady_clock::now();
    }
    return *m_serverTime + duration_cast<seconds>(steady_clock::now() - m_probedAt);
}

bool LockFile::breakIfStale(std::chrono::seconds staleAge)
{
    struct stat found = {};
    if (::fstatat(m_folder, m_name.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        if (isConnectionLost(error))
            throw FolderUnreachable(writeFailure(m_filePath, FolderUnreachable::reasonText()));
        return error == ENOENT; // given up meanwhile: try again at once
    }
    if (!S_ISREG(found.st_mode)) {
        const QString lockName = QFile::decodeName(m_name);
        throw LockNameTaken(
            writeFailure(m_filePath,
                         QStringLiteral("%1 in its folder is not a lock file and must be removed.")
                             .arg(lockName)),
            lockName);
    }
    const std::optional<std::chrono::seconds> now = serverNow();
    if (!now || !isStale(found, *now, staleAge))
        return false;

    const QByteArray aside = ownName(m_name, "stale");
    if (::renameat(m_folder, m_name.constData(), m_folder, aside.constData()) != 0)
        return errno == ENOENT;
    struct stat renamed = {};
    if (::fstatat(m_folder, aside.constData(), &renamed, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(renamed, found)) {
        ::unlinkat(m_folder, aside.constData(), 0);
        return true;
    }
    // Another program broke the stale lock first and has taken the lock since: its lock goes
    // back, unless yet another program holds the name by now.
    if (!renameWithoutReplacing(m_folder, aside, m_name))
        ::unlinkat(m_folder, aside.constData(), 0);
    return false;
}

// Each write is dated by the server, which is what tells waiting programs the lock is held.
void LockFile::refreshUntilReleased(std::chrono::milliseconds every)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_released.wait_for(lock, every, [this] { return m_releasing; })) {
        lock.unlock();
        ssize_t count;
        do {
            count = ::pwrite(m_fd, m_contents.constData(), size_t(m_contents.size()), 0);
        } while (count < 0 && errno == EINTR);
        if (count >= 0)
            ::fdatasync(m_fd);
        lock.lock();
    }
}

bool LockFile::stillHeld() const
{
    return readLockFile(m_folder, m_name) == m_contents;
}

} // namespace runtime
