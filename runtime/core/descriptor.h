// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

#include <utility>

namespace runtime {

// Closes a descriptor that an error path leaves behind; the path that succeeds closes
// it itself and checks the result.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return m_fd; }
    // Closes it now; returns 0 or the errno of a failed close.
    int close();

private:
    int m_fd;
};

// Writes all of `bytes` at the descriptor's place; returns 0 or the errno that stopped it,
// and sets `written` to the bytes that went in.
int writeFully(int fd, QByteArrayView bytes, qsizetype& written);

} // namespace runtime
