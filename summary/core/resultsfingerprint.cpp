// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsfingerprint.h"

#include "runtime/core/error.h"
#include "runtime/core/regularfile.h"

#include <QByteArray>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <optional>

#include <sys/stat.h>

namespace summary {

namespace {

// The bytes of each stretch of the file the fingerprint is taken of.
constexpr qint64 FingerprintBytes = 4096;

// The file opened for a few small reads, as RegularFile opens it; none when it cannot be (all
// its reads then fail).
class SmallReads
{
public:
    explicit SmallReads(const QString& path)
    {
        try {
            m_file.emplace(path);
        } catch (const runtime::FileError&) {
        }
    }

    // Reads `length` bytes at `offset` into `into`; false unless all were read.
    bool read(char* into, qint64 length, qint64 offset) const
    {
        return m_file && m_file->readFully(into, length, offset);
    }

private:
    std::optional<runtime::RegularFile> m_file;
};

} // namespace

FileLook FileLook::of(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {.exists = true,
            .device = quint64(status.st_dev),
            .inode = quint64(status.st_ino),
            .size = qint64(status.st_size),
            .modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            .changed = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

quint64 fingerprintOf(const QString& path, qint64 end)
{
    if (end <= 0)
        return 0;
    const SmallReads file(path);
    quint64 hash = quint64(end);
    for (const qint64 from : {qint64(0), std::max<qint64>(0, end / 2 - FingerprintBytes / 2),
                              std::max<qint64>(0, end - FingerprintBytes)}) {
        const qint64 length = std::min(FingerprintBytes, end - from);
        QByteArray bytes(length, Qt::Uninitialized);
        if (!file.read(bytes.data(), length, from))
            return ~hash; // unlike any fingerprint taken of readable bytes
        hash = qHash(bytes, size_t(hash)) * 0x9E3779B97F4A7C15ull + hash;
    }
    return hash;
}

int byteAt(const QString& path, qint64 offset)
{
    char byte = 0;
    if (!SmallReads(path).read(&byte, 1, offset))
        return -1;
    return static_cast<unsigned char>(byte);
}

} // namespace summary
