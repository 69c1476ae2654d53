// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/textfile.h"

#include "runtime/core/filereasons.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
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

// Closes a descriptor that an error path leaves behind; the path that succeeds closes
// it itself and checks the result.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    // Closes it now; returns 0 or the errno of a failed close.
    int close()
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) == 0 || errno == EINTR) // after EINTR Linux has closed it all the same
            return 0;
        return errno;
    }

private:
    int m_fd;
};

bool pathExists(const QByteArray& nativePath)
{
    struct stat info = {};
    return ::lstat(nativePath.constData(), &info) == 0;
}

// Opens for appending without blocking: a FIFO without a reader would otherwise hang.
int openForAppend(const QString& path, const QByteArray& nativePath)
{
    int fd;
    do {
        fd = ::open(nativePath.constData(),
                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        throw writeFailure(path, writeReason(error, pathExists(nativePath)));
    }
    return fd;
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

void lockWithin(int fd, const QString& path, const AppendOptions& options)
{
    const std::chrono::milliseconds wait = options.lockWait;
    const auto deadline = std::chrono::steady_clock::now() + wait;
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

// Writes all of `bytes` at the end of the file; returns 0 or the errno that stopped it.
int writeAll(int fd, const QByteArray& bytes)
{
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous);

    int error = 0;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count > 0)
            written += count;
        else if (count < 0 && errno == EINTR)
            continue;
        else {
            error = count < 0 ? errno : EIO;
            break;
        }
    }

    ::sigaction(SIGXFSZ, &previous, nullptr);
    return error;
}

int syncData(int fd)
{
    if (::fdatasync(fd) == 0 || errno == EINVAL) // EINVAL: a file system without syncing
        return 0;
    return errno;
}

// Cuts the file back to `length` after a failed append; false when even that failed.
bool cutBack(int fd, off_t length)
{
    int result;
    do {
        result = ::ftruncate(fd, length);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        return false;
    syncData(fd);
    return true;
}

[[noreturn]] void failAppend(int fd, off_t length, const QString& path, int error)
{
    QString reason = writeReason(error, true);
    if (!cutBack(fd, length))
        reason += QStringLiteral(" Its last entry may be incomplete.");
    throw writeFailure(path, reason);
}

} // namespace

void waitAnsweringEvents(std::chrono::milliseconds duration)
{
    const auto until = std::chrono::steady_clock::now() + duration;
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A loop told to quit at once (the program is ending) must not make the wait a busy one.
    std::this_thread::sleep_until(until);
}

void appendWhole(const QString& path, const QByteArray& bytes, const AppendOptions& options)
{
    const QByteArray nativePath = QFile::encodeName(path);
    Descriptor file(openForAppend(path, nativePath));
    const int fd = file.get();

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        throw writeFailure(path, writeReason(errno, true));
    if (!S_ISREG(info.st_mode))
        throw writeFailure(path, QStringLiteral("it is not an ordinary file."));
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);

    lockWithin(fd, path, options);

    // The length under the lock: every byte past it is this append's.
    if (::fstat(fd, &info) != 0)
        throw writeFailure(path, writeReason(errno, true));
    const off_t formerLength = info.st_size;

    if (const int error = writeAll(fd, bytes))
        failAppend(fd, formerLength, path, error);
    if (const int error = syncData(fd))
        failAppend(fd, formerLength, path, error);
    // Closing also gives up the lock. The bytes are on disk by now, so a failed close is
    // reported but cannot have left a half entry.
    if (const int error = file.close())
        throw writeFailure(path, writeReason(error, true));
}

} // namespace runtime
