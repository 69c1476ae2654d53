// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/regularfile.h"

#include "runtime/core/filereasons.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

using filereasons::readFailure;
using filereasons::readReason;

RegularFile::RegularFile(const QString& path) : m_path(path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(nativePath.constData(), &info) != 0)
        throw readFailure(path, readReason(errno));
    if (!S_ISREG(info.st_mode))
        throw readFailure(path, filereasons::notRegularReason(info.st_mode));
    do {
        // O_NONBLOCK keeps the open from waiting for a writer if a FIFO took the file's place
        // after the stat, and O_NOCTTY keeps a terminal from becoming the controlling one.
        m_fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw readFailure(path, readReason(errno));
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        // When fstat itself fails, info still holds the regular mode from the earlier stat, so the
        // errno reason is chosen. It was saved above because later calls may change it. The
        // descriptor is closed by hand, as a throwing constructor runs no destructor.
        const QString reason =
            S_ISREG(info.st_mode) ? readReason(error) : filereasons::notRegularReason(info.st_mode);
        ::close(m_fd);
        throw readFailure(path, reason);
    }
    m_sizeAtOpen = static_cast<qint64>(info.st_size);
}

RegularFile::~RegularFile()
{
    ::close(m_fd);
}

qint64 RegularFile::readAt(char* into, qint64 size, qint64 offset) const
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + LockedReadRetryTime;
    for (;;) {
        const ssize_t count = ::pread(m_fd, into, static_cast<size_t>(size), offset);
        if (count >= 0)
            return count;
        if (errno == EINTR)
            continue;
        // Checked only after a refused read, so at least one attempt is made; other errors fail at
        // once.
        if ((errno != EACCES && errno != EAGAIN) || std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(10ms);
    }
}

bool RegularFile::readFully(char* into, qint64 size, qint64 offset) const
{
    while (size > 0) {
        // A short read is continued: 60 of 100 bytes at offset 0 leaves 40 at offset 60. Each call
        // gets its own retry time.
        const qint64 count = readAt(into, size, offset);
        if (count <= 0)
            return false;
        into += count;
        size -= count;
        offset += count;
    }
    return true;
}

} // namespace runtime
