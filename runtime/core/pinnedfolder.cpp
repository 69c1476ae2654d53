// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/pinnedfolder.h"

#include "runtime/core/filenames.h"
#include "runtime/core/shareworkers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace runtime {

struct PinnedFolder::Pin
{
    QString path;
    // Only ever set from -1 to a descriptor; repin() puts another folder at the same number.
    std::atomic<int> fd = -1;
    // The program's current directory is this folder: it moves along when pinned anew.
    bool current = false;

    // What the held folder is, taken when it is first looked at.
    std::mutex mutex;
    bool identified = false;
    dev_t device = 0;
    ino_t inode = 0;
    // The kind of file system (statfs f_type): a share of the same kind may take its place.
    long kind = 0;

    ~Pin()
    {
        if (fd >= 0)
            ::close(fd);
    }

    void setIdentity(const struct stat& info, long systemKind)
    {
        identified = true;
        device = info.st_dev;
        inode = info.st_ino;
        kind = systemKind;
    }
    // Takes what the held folder is, unless known already; false when it does not answer.
    bool identifyHeld(struct stat& held, long& heldKind);
};

namespace {

// O_PATH: the folder needs neither read nor search permission to be held, and is never
// read through this descriptor itself.
int openFolder(const char* nativePath)
{
    int fd;
    do {
        fd = ::open(nativePath, O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool describe(int fd, struct stat& info, long& kind)
{
    struct statfs system = {};
    if (::fstat(fd, &info) != 0 || ::fstatfs(fd, &system) != 0)
        return false;
    kind = static_cast<long>(system.f_type);
    return true;
}

} // namespace

bool PinnedFolder::Pin::identifyHeld(struct stat& held, long& heldKind)
{
    if (!describe(fd, held, heldKind))
        return false;
    const std::lock_guard lock(mutex);
    if (!identified)
        setIdentity(held, heldKind);
    return true;
}

PinnedFolder::PinnedFolder() : m_pin(std::make_shared<Pin>()) {}

PinnedFolder::PinnedFolder(const QString& path) : PinnedFolder()
{
    m_pin->path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const int fd = openFolder(QFile::encodeName(m_pin->path).constData());
    struct stat info = {};
    long kind = 0;
    if (fd < 0)
        return;
    if (!describe(fd, info, kind)) {
        ::close(fd);
        return;
    }
    m_pin->fd = fd;
    m_pin->setIdentity(info, kind);
}

// "." is the folder itself, whatever its path leads to now, and opening it with O_PATH asks
// nothing of its file system: a share that does not answer holds up no start. What it is
// (stat, statfs) is taken on a worker, so that it is known should the share go before
// anything reads it.
PinnedFolder PinnedFolder::currentDirectory()
{
    PinnedFolder folder;
    folder.m_pin->path = QDir::cleanPath(QDir::currentPath());
    folder.m_pin->fd = openFolder(".");
    folder.m_pin->current = true;
    if (folder.m_pin->fd >= 0)
        shareWorkers().start([pin = folder.m_pin] {
            struct stat held = {};
            long kind = 0;
            pin->identifyHeld(held, kind);
        });
    return folder;
}

QString PinnedFolder::path() const
{
    return m_pin->path;
}

int PinnedFolder::descriptor() const
{
    return m_pin->fd;
}

long PinnedFolder::kind() const
{
    return m_pin->kind;
}

bool PinnedFolder::isReachable() const
{
    const int fd = m_pin->fd;
    if (fd < 0)
        return false;
    struct stat held = {};
    struct stat now = {};
    long kind = 0;
    // The held folder answers (a share whose server is gone fails here) and has not been
    // removed, and its path leads to it still.
    if (!m_pin->identifyHeld(held, kind) || held.st_nlink == 0)
        return false;
    dev_t device = 0;
    ino_t inode = 0;
    {
        const std::lock_guard lock(m_pin->mutex);
        device = m_pin->device;
        inode = m_pin->inode;
    }
    if (::stat(QFile::encodeName(m_pin->path).constData(), &now) != 0)
        return false;
    return now.st_dev == device && now.st_ino == inode;
}

void PinnedFolder::checkReachable(const QString& name) const
{
    if (!isReachable())
        throw FolderUnreachable(FileError(QDir(m_pin->path).filePath(name),
                                          FolderUnreachable::reasonText(),
                                          QStringLiteral("%1 could not be reached: %2")
                                              .arg(name, FolderUnreachable::reasonText())));
}

QString PinnedFolder::pinnedPath() const
{
    if (m_pin->fd < 0)
        return m_pin->path;
    return QStringLiteral("/proc/self/fd/%1").arg(m_pin->fd);
}

QString PinnedFolder::resolve(const QString& name) const
{
    return QFileInfo(resolveFileName(QDir(pinnedPath()), name)).fileName();
}

bool PinnedFolder::repin()
{
    if (isReachable())
        return true;
    const int fd = openFolder(QFile::encodeName(m_pin->path).constData());
    if (fd < 0)
        return false;
    struct stat info = {};
    long kind = 0;
    if (!describe(fd, info, kind)) {
        ::close(fd);
        return false;
    }
    {
        const std::lock_guard lock(m_pin->mutex);
        // A folder of another kind is what was under the share: an empty mount point. A
        // folder held but never identified (its share did not answer from the start) may
        // have been of any kind, so nothing is taken for it.
        const bool held = m_pin->fd >= 0;
        if (held && (!m_pin->identified || kind != m_pin->kind)) {
            ::close(fd);
            return false;
        }
        if (m_pin->fd < 0) {
            m_pin->fd = fd;
        } else {
            // The same descriptor number, so that pinnedPath() stays valid for those holding
            // it.
            ::dup3(fd, m_pin->fd, O_CLOEXEC);
            ::close(fd);
        }
        m_pin->setIdentity(info, kind);
    }
    // Programs started from here inherit the current directory: they find the folder too.
    if (m_pin->current && ::fchdir(m_pin->fd) != 0)
        return false;
    return isReachable();
}

QString FolderUnreachable::reasonText()
{
    return QStringLiteral("its folder is no longer reachable.");
}

bool isConnectionLost(int error)
{
    switch (error) {
    case ENOTCONN:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
        return true;
    default:
        return false;
    }
}

} // namespace runtime
