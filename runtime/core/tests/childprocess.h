// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <functional>

#include <sys/types.h>

// Runs `work` in a forked copy of the test and returns the bytes it handed back, so that
// a test can change what only a whole process can (its user, its file size limit)
// without changing itself. The child ends with _exit and runs no destructors.
QByteArray runInChild(const std::function<QByteArray()>& work);

// Drops root to an unprivileged user, so that file permissions apply. Returns false
// when that is not possible.
bool becomeUnprivileged();

// Another program appending to a file: a child holding the exclusive lock that every
// append takes, until it is released or `holdMs` (when not negative) has passed.
class LockHolder
{
public:
    explicit LockHolder(const QByteArray& nativePath, int holdMs = -1);
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { release(); }

    // True once the child holds the lock.
    bool holding() const { return m_holding; }
    // Lets the child go and waits for it to end.
    void release();

private:
    pid_t m_child = -1;
    int m_releaseFd = -1;
    bool m_holding = false;
};
