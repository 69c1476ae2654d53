// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/pinnedfolder.h"

#include "runtime/core/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace runtime {

struct PinnedFolder::Pin
{
    QString path;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    // The kind of file system (statfs f_type): a share of the same kind may take its place.
    long kind = 0;
    // The program's current directory is this folder: it moves along when pinned anew.
    bool current = false;

    ~Pin()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

// O_PATH: the folder needs neither read nor search permission to be held, and is never
// read through this descriptor itself.
int openFolder(const QByteArray& nativePath)
{
    int fd;
    do {
        fd = ::open(nativePath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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

PinnedFolder::PinnedFolder() : m_pin(std::make_shared<Pin>()) {}

PinnedFolder::PinnedFolder(const QString& path) : PinnedFolder()
{
    m_pin->path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const int fd = openFolder(QFile::encodeName(m_pin->path));
    struct stat info = {};
    long kind = 0;
    if (fd < 0)
        return;
    if (!describe(fd, info, kind)) {
        ::close(fd);
        return;
    }
    m_pin->fd = fd;
    m_pin->device = info.st_dev;
    m_pin->inode = info.st_ino;
    m_pin->kind = kind;
}

PinnedFolder PinnedFolder::currentDirectory()
{
    PinnedFolder folder(QDir::currentPath());
    folder.m_pin->current = true;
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
    if (m_pin->fd < 0)
        return false;
    struct stat held = {};
    struct stat now = {};
    long kind = 0;
    // The held folder answers (a share whose server is gone fails here) and has not been
    // removed, and its path leads to it still.
    if (!describe(m_pin->fd, held, kind) || held.st_nlink == 0)
        return false;
    if (::stat(QFile::encodeName(m_pin->path).constData(), &now) != 0)
        return false;
    return now.st_dev == m_pin->device && now.st_ino == m_pin->inode;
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
    const int fd = openFolder(QFile::encodeName(m_pin->path));
    if (fd < 0)
        return false;
    struct stat info = {};
    long kind = 0;
    // A folder of another kind is what was under the share: an empty mount point.
    if (!describe(fd, info, kind) || (m_pin->fd >= 0 && kind != m_pin->kind)) {
        ::close(fd);
        return false;
    }
    if (m_pin->fd < 0) {
        m_pin->fd = fd;
    } else {
        // The same descriptor number, so that pinnedPath() stays valid for those holding it.
        ::dup3(fd, m_pin->fd, O_CLOEXEC);
        ::close(fd);
    }
    m_pin->device = info.st_dev;
    m_pin->inode = info.st_ino;
    m_pin->kind = kind;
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
