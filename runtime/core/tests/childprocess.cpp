// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "childprocess.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs work in forked children that report to the parent through pipes, with end of file as the
// signal that the other side is done. Each parent closes its copy of the child's write end after
// the fork, because readAll() returns only once no writer is left. LockHolder adds a second pipe
// the other way, whose closing tells its child to exit.
constexpr uid_t nobody = 65534;

void writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        done += count;
    }
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return bytes;
        bytes.append(buffer, count);
    }
}

void waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

QByteArray runInChild(const std::function<QByteArray()>& work)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        writeAll(fds[1], work());
        ::_exit(0);
    }
    ::close(fds[1]);
    // Read before waiting: a child whose result overfills the pipe blocks in write() until it is
    // drained, so waiting first would hang both.
    const QByteArray result = child < 0 ? QByteArray("fork failed") : readAll(fds[0]);
    ::close(fds[0]);
    if (child > 0)
        waitFor(child);
    return result;
}

bool becomeUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    // Groups go first, since after setuid() the process may no longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 &&
           ::geteuid() == nobody;
}

LockHolder::LockHolder(const QByteArray& nativePath, int holdMs)
{
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_child = ::fork();
    if (m_child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(nativePath.constData(), O_RDWR | O_CLOEXEC);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_OFD_SETLK does not wait: if another holder conflicts, the child exits without sending
        // "L" and m_holding stays false. The zero l_start and l_len cover the whole file.
        if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0)
            ::_exit(1);
        writeAll(ready[1], "L");
        ::close(ready[1]);
        pollfd released{release[0], POLLIN, 0};
        // Ends when release() closes the other end (a hang-up is reported unasked) or after
        // holdMs; exiting then drops the lock.
        while (::poll(&released, 1, holdMs) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_releaseFd = release[1];
    m_holding = m_child > 0 && readAll(ready[0]) == "L";
    ::close(ready[0]);
}

void LockHolder::release()
{
    if (m_releaseFd >= 0)
        ::close(std::exchange(m_releaseFd, -1));
    if (m_child > 0)
        waitFor(std::exchange(m_child, -1));
    m_holding = false;
}
