// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/error.h"

#include <QString>

#include <memory>

namespace runtime {

// A folder held open from the moment it was pinned, so that files are created and read in
// that very folder: a network share that is unmounted, or an empty mount point that takes
// its place, is never mistaken for it, even though its path is the same. Copies share one
// pin; any of them may be used from any thread. Everything that looks at the folder itself
// (isReachable(), checkReachable(), resolve(), repin()) may block on a share that does not
// answer, so it belongs on a worker (shareWorkers()), never on the screen thread.
class PinnedFolder
{
public:
    // No folder: every use reports it unreachable.
    PinnedFolder();
    // Opens the folder at `path` (made absolute) and keeps it open. A folder that cannot be
    // opened leaves the pin empty; it is then reported unreachable.
    explicit PinnedFolder(const QString& path);
    // The current directory, as a program finds it at its start, held at once without
    // looking at it: this never blocks. When pinned anew (repin()), the program's current
    // directory moves to the folder pinned, so that programs it starts afterwards start there.
    static PinnedFolder currentDirectory();

    // The path the folder had when it was pinned.
    QString path() const;
    // A descriptor of the pinned folder, for the *at() calls; -1 for none.
    int descriptor() const;
    // The kind of file system it is on (statfs f_type), as found when it was pinned; 0 for
    // none. A share of the same kind at the same path is the same share mounted again.
    long kind() const;

    // The pinned folder can still be reached: it answers, and its path still leads to it
    // (the same device and inode), not to a folder mounted in its place.
    bool isReachable() const;
    // Throws FolderUnreachable naming `name` in it unless isReachable().
    void checkReachable(const QString& name) const;

    // A path that leads into the pinned folder whatever is now mounted at path(), for
    // interfaces that take paths; it stays the same across repin().
    QString pinnedPath() const;
    // `name` by the suite's case rule (resolveFileName), looked up in the pinned folder: the
    // bare name of the entry found, or `name` itself.
    QString resolve(const QString& name) const;

    // For readers only: true when the folder is reachable; when it has gone, first pins the
    // folder now at path() if it is of the same kind as the one pinned (a share of the same
    // type again, not the local folder of an empty mount point).
    bool repin();

private:
    struct Pin;
    std::shared_ptr<Pin> m_pin;
};

// The pinned folder of a file cannot be reached any more: the share is gone, or another
// folder stands at its path.
class FolderUnreachable : public FileError
{
public:
    // `error` names the file and says what could not be done with it, for reasonText().
    explicit FolderUnreachable(const FileError& error) : FileError(error) {}

    // The plain reason: "its folder is no longer reachable."
    static QString reasonText();
};

// True for the errors of a share whose server or connection is gone.
bool isConnectionLost(int error);

} // namespace runtime
