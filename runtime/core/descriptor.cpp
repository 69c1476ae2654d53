// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/descriptor.h"

#include <cerrno>

#include <unistd.h>

namespace runtime {

// Closes descriptors and writes whole buffers, handing errno values back as results.
Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Descriptor::close()
{
    // Cleared before the close, so the destructor cannot close a number that another open may have
    // been given since.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) == 0 || errno == EINTR) // after EINTR Linux has closed it all the same
        return 0;
    return errno;
}

int writeFully(int fd, QByteArrayView bytes, qsizetype& written)
{
    written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.data() + written, static_cast<size_t>(bytes.size() - written));
        // A write may take less than asked: if 4 of 10 bytes go in, the next round offers 6. A
        // count of 0 sets no errno and could repeat forever, so it ends as EIO.
        if (count > 0)
            written += count;
        else if (count < 0 && errno == EINTR)
            continue;
        else
            return count < 0 ? errno : EIO;
    }
    return 0;
}

} // namespace runtime
