// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/textfile.h"

#include "runtime/core/descriptor.h"
#include "runtime/core/filereasons.h"
#include "runtime/core/lockfile.h"
#include "runtime/core/pinnedfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

using namespace std::chrono_literals;
using filereasons::writeFailure;
using filereasons::writeReason;

bool existsIn(int folder, const QByteArray& name)
{
    struct stat info = {};
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

[[noreturn]] void failUnreachable(const QString& path)
{
    throw FolderUnreachable(writeFailure(path, FolderUnreachable::reasonText()));
}

// A failure that comes from the share having gone is told as that, whatever errno it gave.
[[noreturn]] void failWrite(const PinnedFolder& folder, const QString& path, int error,
                            bool existed, const QString& addition = QString())
{
    if (isConnectionLost(error) || !folder.isReachable())
        failUnreachable(path);
    throw writeFailure(path, writeReason(error, existed) + addition);
}

bool isLink(int folder, const QByteArray& name)
{
    struct stat info = {};
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(info.st_mode);
}

// Opens for appending without blocking (a FIFO without a reader would otherwise hang) and
// without following a link at the name. `readToo`: also for reading, to look for bytes.
int openForAppend(const PinnedFolder& folder, const QByteArray& name, const QString& path,
                  bool readToo)
{
    int fd;
    do {
        fd = ::openat(folder.descriptor(), name.constData(),
                      (readToo ? O_RDWR : O_WRONLY) | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY |
                          O_NONBLOCK | O_NOFOLLOW,
                      0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP && isLink(folder.descriptor(), name))
            throw writeFailure(path, QStringLiteral("it is a link to a file elsewhere, and "
                                                    "nothing is written through a link."));
        failWrite(folder, path, error, existsIn(folder.descriptor(), name));
    }
    return fd;
}

// Whether the file from `from` to `end` holds `bytes`; throws as a write would fail.
bool holds(const PinnedFolder& folder, const QString& path, int fd, off_t from, off_t end,
           const QByteArray& bytes)
{
    if (bytes.isEmpty() || end - from < off_t(bytes.size()))
        return bytes.isEmpty();
    // Pieces that overlap by all but one byte of `bytes`, so none is missed at a seam.
    const qsizetype piece = std::max<qsizetype>(qsizetype(1) << 20, 2 * bytes.size());
    QByteArray buffer(piece, Qt::Uninitialized);
    for (off_t at = from; at + off_t(bytes.size()) <= end;) {
        const qsizetype want = qsizetype(std::min<off_t>(piece, end - at));
        qsizetype got = 0;
        while (got < want) {
            const ssize_t count = ::pread(fd, buffer.data() + got, size_t(want - got), at + got);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                failWrite(folder, path, errno, true);
            if (count == 0)
                break;
            got += count;
        }
        if (QByteArrayView(buffer.constData(), got).indexOf(bytes) >= 0)
            return true;
        if (got < want || at + off_t(got) >= end)
            return false;
        at += off_t(got - bytes.size() + 1);
    }
    return false;
}

// One attempt at the exclusive lock: true when held, false when another program holds it.
bool tryLock(int fd, const QString& path)
{
#ifdef F_OFD_SETLK
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however far the file grows
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES || errno == EINTR)
        return false;
#else
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK || errno == EINTR)
        return false;
#endif
    const int error = errno;
    throw writeFailure(path, writeReason(error == EINVAL ? ENOLCK : error, true));
}

void lockWithin(int fd, const QString& path, std::chrono::steady_clock::time_point deadline,
                const AppendOptions& options)
{
    std::chrono::microseconds pause = 500us;
    while (!tryLock(fd, path)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            throw writeFailure(path, QStringLiteral("another program kept it locked."));
        const auto step = std::min<std::chrono::steady_clock::duration>(pause, deadline - now);
        if (options.pause)
            options.pause(std::chrono::ceil<std::chrono::milliseconds>(step));
        else
            std::this_thread::sleep_for(step);
        pause = std::min<std::chrono::microseconds>(pause * 2, 8ms);
    }
}

// Writes all of `bytes` at the end of the file; returns 0 or the errno that stopped it, and
// sets `written` to the bytes that went in.
int writeAll(int fd, const QByteArray& bytes, qsizetype& written)
{
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous);

    const int error = writeFully(fd, bytes, written);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    return error;
}

int syncData(int fd)
{
    if (::fdatasync(fd) == 0 || errno == EINVAL) // EINVAL: a file system without syncing
        return 0;
    return errno;
}

// Takes this append's `written` bytes off the file's end after a failed write, but only
// while they are its last bytes: a file that holds more was appended to by a program the
// locks did not keep out, and those bytes stay. False when the bytes could not be taken off.
bool cutBack(int fd, off_t formerLength, qsizetype written)
{
    if (written == 0)
        return true;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || info.st_size != formerLength + off_t(written))
        return false;
    int result;
    do {
        result = ::ftruncate(fd, formerLength);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        return false;
    syncData(fd);
    return true;
}

QString incomplete()
{
    return QStringLiteral(" Its last entry may be incomplete.");
}

} // namespace

AppendOutcome appendWhole(const PinnedFolder& folder, const QString& name, const QByteArray& bytes,
                          const AppendOptions& options)
{
    const QString path = QDir(folder.path()).filePath(name);
    folder.checkReachable(name);
    const QByteArray nativeName = QFile::encodeName(name);
    const auto deadline = std::chrono::steady_clock::now() + options.lockWait;

    // Declared first so that the lock file goes last: after the close, which gives the
    // bytes to the server before another computer may append.
    std::optional<LockFile> lockFile;
    Descriptor file(openForAppend(folder, nativeName, path, options.presentAfter >= 0));
    const int fd = file.get();

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        failWrite(folder, path, errno, true);
    if (!S_ISREG(info.st_mode))
        throw writeFailure(path, QStringLiteral("it is not an ordinary file."));
    ::fcntl(fd, F_SETFL, O_APPEND);

    lockWithin(fd, path, deadline, options);
    lockFile.emplace(folder, name, path,
                     LockFile::Options{deadline, options.staleLockAge, options.pause});

    // The length under the locks: every byte past it is this append's.
    if (::fstat(fd, &info) != 0)
        failWrite(folder, path, errno, true);
    const off_t formerLength = info.st_size;
    if (options.presentAfter >= 0 &&
        holds(folder, path, fd, off_t(options.presentAfter), formerLength, bytes))
        return AppendOutcome::AlreadyThere;
    if (options.beforeWrite && !options.beforeWrite(qint64(formerLength)))
        return AppendOutcome::Withdrawn;

    qsizetype written = 0;
    const int writeError = writeAll(fd, bytes, written);
    if (options.afterWrite)
        options.afterWrite();
    if (writeError) {
        const bool cut = cutBack(fd, formerLength, written);
        failWrite(folder, path, writeError, true, cut ? QString() : incomplete());
    }
    // All of it was written: whether it reached the disk is not known, so it stays.
    if (const int error = syncData(fd))
        failWrite(folder, path, error, true, incomplete());
    // Closing also gives up the lock. The bytes are on disk by now, so a failed close is
    // reported but cannot have left a half entry.
    if (const int error = file.close())
        failWrite(folder, path, error, true);
    return AppendOutcome::Appended;
}

AppendOutcome appendWhole(const QString& path, const QByteArray& bytes,
                          const AppendOptions& options)
{
    const QFileInfo file(path);
    return appendWhole(PinnedFolder(file.absolutePath()), file.fileName(), bytes, options);
}

void replaceWhole(const QString& path, const QByteArray& bytes)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const int error = errno;
        file.cancelWriting();
        throw filereasons::writeFailure(
            path,
            error != 0
                ? filereasons::writeReason(error, existed)
                : QStringLiteral("the system reported: %1.").arg(file.errorString().toLower()));
    }
}

} // namespace runtime
