// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/outbox.h"

#include "runtime/core/descriptor.h"
#include "runtime/core/filereasons.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

using filereasons::writeFailure;
using filereasons::writeReason;

// The head of a kept append, then its bytes:
//   Wordmere kept append\n
//   length -000000000000000001\n   (fixed width, so it can be written again in place)
//   folder <percent-encoded UTF-8>\n
//   file <percent-encoded UTF-8>\n
//   size <bytes>\n
//   \n
constexpr char FirstLine[] = "Wordmere kept append\n";
constexpr char LengthKey[] = "length ";
// Where the length's sign stands in the file. Each sizeof counts a closing NUL that is not
// written, hence the two subtractions: 21 bytes of first line and 7 of key give 28.
// setLengthBefore() writes here, so nothing of varying width may come before it.
constexpr qsizetype LengthAt = sizeof(FirstLine) - 1 + sizeof(LengthKey) - 1;
constexpr int LengthDigits = 18;
constexpr char Suffix[] = ".kept";

// A sign and 18 digits, 19 bytes for lengths of up to 18 digits: 731 gives "+000000000000000731",
// and any negative length is written as -1.
QByteArray lengthField(qint64 length)
{
    return (length < 0 ? QByteArray("-") : QByteArray("+")) +
           QByteArray::number(length < 0 ? 1 : length).rightJustified(LengthDigits, '0');
}

// The start of the names of the appends kept for `folder`.
QString folderKey(const QString& folder)
{
    // Cleaning the path first gives "/a/b/" and "/a//b" the key of "/a/b". Hex digits hold no "-"
    // and no wildcard, so itemsFor() can put the key into its pattern as it is.
    return QString::fromLatin1(
        QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

QByteArray encoded(const QString& text)
{
    // Leaves no blank or line break in a value ("a b" becomes "a%20b"), so no name can break a
    // line of the head or end it early.
    return QUrl::toPercentEncoding(text);
}

QString decoded(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

int syncFolder(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // EINVAL means that this file system cannot sync a folder, and counts as done. The error is
    // taken before close() can change errno.
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

// Reads every byte of `fd`; false on any failure.
bool readAll(int fd, QByteArray& bytes)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return false;
    bytes.resize(qsizetype(info.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), got);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero means the file became shorter than fstat() said; going on would loop for ever.
        if (count <= 0)
            return false;
        got += count;
    }
    return true;
}

} // namespace

QString Outbox::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/wordmere/outbox");
}

Outbox::Outbox(QString directory) : m_directory(std::move(directory)) {}

QString Outbox::keep(const QString& folder, const QString& fileName, qint64 lengthBefore,
                     const QByteArray& bytes) const
{
    // Shared by all threads and outboxes of the process, so two appends kept in the same
    // millisecond still get different numbers.
    static std::atomic<int> sequence{0};
    if (!QDir().mkpath(m_directory))
        throw writeFailure(m_directory, QStringLiteral("the folder could not be made."));
    QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Oldest first by name: the time, then this process and its own order.
    const QString name = QStringLiteral("%1-%2-%3-%4-%5")
                             .arg(folderKey(folder))
                             .arg(QDateTime::currentMSecsSinceEpoch(), 13, 10, QLatin1Char('0'))
                             .arg(::getpid())
                             .arg(sequence++, 6, 10, QLatin1Char('0'))
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString item = QDir(m_directory).filePath(name + QLatin1String(Suffix));
    // The leading dot and the other ending keep an unfinished file out of itemsFor()'s pattern.
    const QString part =
        QDir(m_directory).filePath(QLatin1Char('.') + name + QStringLiteral(".part"));

    const QByteArray contents = QByteArray(FirstLine) + LengthKey + lengthField(lengthBefore) +
                                "\nfolder " + encoded(QDir::cleanPath(folder)) + "\nfile " +
                                encoded(fileName) + "\nsize " + QByteArray::number(bytes.size()) +
                                "\n\n" + bytes;
    const QByteArray nativePart = QFile::encodeName(part);
    Descriptor file(
        ::open(nativePart.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.get() < 0)
        throw writeFailure(item, writeReason(errno, false));
    qsizetype written = 0;
    int error = writeFully(file.get(), contents, written);
    // The bytes must be on disk before the rename gives them their final name, or a crash could
    // leave that name on a file cut short.
    if (!error && ::fsync(file.get()) != 0)
        error = errno;
    if (!error)
        error = file.close();
    if (!error && ::rename(nativePart.constData(), QFile::encodeName(item).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(nativePart.constData());
        throw writeFailure(item, writeReason(error, true));
    }
    // The new name is an entry of the folder, which syncing the file alone need not put on disk.
    if (const int synced = syncFolder(m_directory))
        throw writeFailure(item, writeReason(synced, true));
    return item;
}

QStringList Outbox::itemsFor(const QString& folder) const
{
    QStringList items;
    const QDir outbox(m_directory);
    // The names share one key, and the time after it is padded to 13 digits, so sorting by name
    // sorts by time.
    for (const QString& name :
         outbox.entryList({folderKey(folder) + QStringLiteral("-*") + QLatin1String(Suffix)},
                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        items.append(outbox.filePath(name));
    return items;
}

int Outbox::keptCount(const QString& folder) const
{
    return int(itemsFor(folder).size());
}

std::unique_ptr<Outbox::Claim> Outbox::claim(const QString& item)
{
    std::unique_ptr<Claim> claim(new Claim);
    claim->m_item = item;
    // Opened for writing too, as setLengthBefore() goes through this same descriptor.
    claim->m_fd = ::open(QFile::encodeName(item).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    // The lock belongs to this open of the file, so a second claim in the same process is refused
    // as well. Returning null destroys the claim, which closes the descriptor.
    if (claim->m_fd < 0 || ::flock(claim->m_fd, LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    // Delivered and removed by another between the open and the lock.
    struct stat info = {};
    if (::fstat(claim->m_fd, &info) != 0 || info.st_nlink == 0)
        return nullptr;
    QByteArray contents;
    if (!readAll(claim->m_fd, contents) || !contents.startsWith(FirstLine))
        return nullptr;
    // The first blank line ends the head; the bytes after it may hold blank lines of their own.
    const qsizetype headEnd = contents.indexOf("\n\n");
    if (headEnd < 0)
        return nullptr;
    // Stays -1 when the head has no size line, which matches no number of bytes.
    qint64 size = -1;
    bool lengthRead = false;
    for (const QByteArray& line : contents.first(headEnd).split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (key == "length") {
            claim->m_lengthBefore = value.toLongLong(&lengthRead);
        } else if (key == "folder") {
            claim->m_folder = decoded(value);
        } else if (key == "file") {
            claim->m_fileName = decoded(value);
        } else if (key == "size") {
            size = value.toLongLong();
        }
    }
    claim->m_bytes = contents.mid(headEnd + 2);
    if (!lengthRead || claim->m_fileName.isEmpty() || size != claim->m_bytes.size())
        return nullptr;
    return claim;
}

Outbox::Claim::~Claim()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Outbox::Claim::setLengthBefore(qint64 length)
{
    if (length == m_lengthBefore)
        return true;
    const QByteArray field = lengthField(length);
    // Written in place, not by a rename: a new file would not carry the lock. A short write counts
    // as failure, and m_lengthBefore changes after the disk has the new value.
    if (::pwrite(m_fd, field.constData(), size_t(field.size()), LengthAt) != field.size() ||
        ::fdatasync(m_fd) != 0)
        return false;
    m_lengthBefore = length;
    return true;
}

// Called with the lock still held: a program that opened the file earlier gets the lock after this
// claim closes, then finds a link count of 0 in claim() and gives up, so the bytes are not
// delivered twice.
void Outbox::Claim::remove()
{
    ::unlink(QFile::encodeName(m_item).constData());
}

} // namespace runtime
