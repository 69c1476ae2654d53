#include "runtime/core/textfile.h"

#include "runtime/core/error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

using namespace std::chrono_literals;

// Closes a descriptor that an error path leaves behind; the path that succeeds closes
// it itself and checks the result.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    // Closes it now; returns 0 or the errno of a failed close.
    int close()
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) == 0 || errno == EINTR) // after EINTR Linux has closed it all the same
            return 0;
        return errno;
    }

private:
    int m_fd;
};

QString fileNameOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString systemReason(int error)
{
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return QStringLiteral("the system reported: %1.").arg(text);
}

// The reasons both writing and reading can meet.
QString commonReason(int error)
{
    switch (error) {
    case EROFS:
        return QStringLiteral("this folder is read-only.");
    case EIO:
        return QStringLiteral("the disk reported an error.");
    case ENAMETOOLONG:
        return QStringLiteral("its name is too long.");
    case ENOTDIR:
        return QStringLiteral("a part of its folder path is not a folder.");
    case ELOOP:
        return QStringLiteral("its path runs through too many links.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many files are open.");
    case ENOMEM:
        return QStringLiteral("there is not enough memory.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("it is not an ordinary file.");
    default:
        return systemReason(error);
    }
}

QString writeReason(int error, bool existed)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return existed ? QStringLiteral("you are not allowed to write to it.")
                       : QStringLiteral("you are not allowed to create files in this folder.");
    case ENOSPC:
        return QStringLiteral("the disk is full.");
    case EDQUOT:
        return QStringLiteral("the disk space allowed to you is used up.");
    case EFBIG:
        return QStringLiteral("the file has grown too large.");
    case EISDIR:
        return QStringLiteral("there is a folder of that name in its place.");
    case ENOENT:
        return QStringLiteral("its folder does not exist.");
    case ETXTBSY:
        return QStringLiteral("it is in use as a program.");
    case ENOLCK:
        return QStringLiteral("it could not be locked.");
    default:
        return commonReason(error);
    }
}

QString readReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("it does not exist.");
    case EACCES:
    case EPERM:
        return QStringLiteral("you are not allowed to read it.");
    case EISDIR:
        return QStringLiteral("it is a folder.");
    default:
        return commonReason(error);
    }
}

Error saveError(const QString& path, const QString& reason)
{
    return Error(
        QStringLiteral("The results could not be saved to %1: %2").arg(fileNameOf(path), reason));
}

Error readError(const QString& path, const QString& reason)
{
    return Error(QStringLiteral("%1 could not be read: %2").arg(fileNameOf(path), reason));
}

bool pathExists(const QByteArray& nativePath)
{
    struct stat info = {};
    return ::lstat(nativePath.constData(), &info) == 0;
}

// Opens for appending without blocking: a FIFO without a reader would otherwise hang.
int openForAppend(const QString& path, const QByteArray& nativePath)
{
    int fd;
    do {
        fd = ::open(nativePath.constData(),
                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        throw saveError(path, writeReason(error, pathExists(nativePath)));
    }
    return fd;
}

// One attempt at the exclusive lock: true when held, false when another program holds it.
bool tryLock(int fd, const QString& path)
{
#ifdef F_OFD_SETLK
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however far the file grows
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES || errno == EINTR)
        return false;
#else
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK || errno == EINTR)
        return false;
#endif
    const int error = errno;
    throw saveError(path, writeReason(error == EINVAL ? ENOLCK : error, true));
}

void lockWithin(int fd, const QString& path, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::microseconds pause = 500us;
    while (!tryLock(fd, path)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            throw saveError(path, QStringLiteral("another program kept it locked."));
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, 8ms);
    }
}

// Writes all of `bytes` at the end of the file; returns 0 or the errno that stopped it.
int writeAll(int fd, const QByteArray& bytes)
{
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous);

    int error = 0;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count > 0)
            written += count;
        else if (count < 0 && errno == EINTR)
            continue;
        else {
            error = count < 0 ? errno : EIO;
            break;
        }
    }

    ::sigaction(SIGXFSZ, &previous, nullptr);
    return error;
}

int syncData(int fd)
{
    if (::fdatasync(fd) == 0 || errno == EINVAL) // EINVAL: a file system without syncing
        return 0;
    return errno;
}

// Cuts the file back to `length` after a failed append; false when even that failed.
bool cutBack(int fd, off_t length)
{
    int result;
    do {
        result = ::ftruncate(fd, length);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        return false;
    syncData(fd);
    return true;
}

[[noreturn]] void failAppend(int fd, off_t length, const QString& path, int error)
{
    QString reason = writeReason(error, true);
    if (!cutBack(fd, length))
        reason += QStringLiteral(" Its last entry may be incomplete.");
    throw saveError(path, reason);
}

// Windows-1252 for bytes 0x80 to 0x9F; the bytes 0xA0 to 0xFF are those of Latin-1.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QStringDecoder utf8Decoder()
{
    // Stateless: every line is decoded on its own. A byte-order mark stays a character.
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom);
}

// Decodes one line to `out`, which has room for line.size() characters; returns the end.
QChar* decodeInto(QChar* out, QByteArrayView line, bool knownUtf8, QStringDecoder& utf8)
{
    if (knownUtf8 || line.isValidUtf8())
        return utf8.appendToBuffer(out, line);
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80]
                                                   : static_cast<char16_t>(byte));
    }
    return out;
}

// True when every CR in `bytes` is followed by an LF and every LF follows a CR, so that
// its text needs no line end rewritten.
bool onlyCrLfLineEnds(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return true;
    const char* const data = bytes.data();
    const char* const end = data + bytes.size();
    auto next = [end](const char* from, char wanted) {
        return static_cast<const char*>(std::memchr(from, wanted, static_cast<size_t>(end - from)));
    };
    qsizetype crs = 0;
    for (const char* cr = next(data, '\r'); cr; cr = next(cr + 1, '\r')) {
        if (cr + 1 == end || cr[1] != '\n')
            return false;
        ++crs;
    }
    qsizetype lfs = 0;
    for (const char* lf = next(data, '\n'); lf; lf = next(lf + 1, '\n'))
        ++lfs;
    return lfs == crs;
}

} // namespace

QString resolveFileName(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return folder.filePath(name);
}

void appendWhole(const QString& path, const QByteArray& bytes, const AppendOptions& options)
{
    const QByteArray nativePath = QFile::encodeName(path);
    Descriptor file(openForAppend(path, nativePath));
    const int fd = file.get();

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        throw saveError(path, writeReason(errno, true));
    if (!S_ISREG(info.st_mode))
        throw saveError(path, QStringLiteral("it is not an ordinary file."));
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);

    lockWithin(fd, path, options.lockWait);

    // The length under the lock: every byte past it is this append's.
    if (::fstat(fd, &info) != 0)
        throw saveError(path, writeReason(errno, true));
    const off_t formerLength = info.st_size;

    if (const int error = writeAll(fd, bytes))
        failAppend(fd, formerLength, path, error);
    if (const int error = syncData(fd))
        failAppend(fd, formerLength, path, error);
    // Closing also gives up the lock. The bytes are on disk by now, so a failed close is
    // reported but cannot have left a half entry.
    if (const int error = file.close())
        throw saveError(path, writeReason(error, true));
}

void readWholeFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    const QByteArray nativePath = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw readError(path, readReason(errno));
    Descriptor file(fd);

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        throw readError(path, readReason(errno));
    if (!S_ISREG(info.st_mode))
        throw readError(path, S_ISDIR(info.st_mode)
                                  ? readReason(EISDIR)
                                  : QStringLiteral("it is not an ordinary file."));

    // Room for the whole file and one byte more, so that the read which finds the end
    // needs no growing; a file that grows meanwhile is read on to its new end.
    constexpr qsizetype largestRead = qsizetype(1) << 30;
    bytes.resize(std::max<qsizetype>(static_cast<qsizetype>(info.st_size) + 1, 4096));
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qsizetype room = std::min(bytes.size() - filled, largestRead);
        const ssize_t count = ::read(fd, bytes.data() + filled, static_cast<size_t>(room));
        if (count > 0) {
            filled += count;
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            const int error = errno;
            bytes.resize(filled);
            throw readError(path, readReason(error));
        }
    }
    bytes.resize(filled);
}

QByteArray readWholeFile(const QString& path)
{
    QByteArray bytes;
    readWholeFile(path, bytes);
    return bytes;
}

bool LineSplitter::next(QByteArrayView& line)
{
    const qsizetype size = m_bytes.size();
    if (m_position >= size)
        return false;
    const char* data = m_bytes.data();
    // The next CR and the next LF are each found once and kept until passed, so a file
    // with only one kind of line end is not searched to its end for the other at every line.
    auto findFrom = [&](qsizetype& cached, char wanted) {
        if (cached < m_position) {
            const void* found =
                std::memchr(data + m_position, wanted, static_cast<size_t>(size - m_position));
            cached = found ? static_cast<const char*>(found) - data : size;
        }
        return cached;
    };
    const qsizetype cr = findFrom(m_nextCr, '\r');
    const qsizetype lf = findFrom(m_nextLf, '\n');
    const qsizetype end = std::min(cr, lf);
    line = m_bytes.sliced(m_position, end - m_position);
    if (end == size)
        m_position = size;
    else if (end == cr && cr + 1 == lf)
        m_position = lf + 1;
    else
        m_position = end + 1;
    return true;
}

qsizetype countLines(QByteArrayView bytes)
{
    LineSplitter lines(bytes);
    QByteArrayView line;
    qsizetype count = 0;
    while (lines.next(line))
        ++count;
    return count;
}

qsizetype startOfLastLines(QByteArrayView bytes, qsizetype count)
{
    qsizetype end = bytes.size();
    if (count <= 0)
        return end;
    // The last line's own line end does not separate it from another line.
    if (end > 0 && bytes[end - 1] == '\n')
        --end;
    if (end > 0 && bytes[end - 1] == '\r' && (end == bytes.size() || bytes[end] == '\n'))
        --end;
    qsizetype found = 0;
    for (qsizetype at = end; at > 0; --at) {
        const char c = bytes[at - 1];
        if (c != '\n' && c != '\r')
            continue;
        if (++found == count)
            return at;
        if (c == '\n' && at >= 2 && bytes[at - 2] == '\r')
            --at;
    }
    return 0;
}

QString decodeLine(QByteArrayView line)
{
    QStringDecoder utf8 = utf8Decoder();
    QString text(line.size(), Qt::Uninitialized);
    QChar* const start = text.data();
    text.resize(decodeInto(start, line, false, utf8) - start);
    return text;
}

QString linesWithCrLf(QByteArrayView bytes)
{
    // Line ends are ASCII, so the lines of valid UTF-8 are each valid UTF-8: one check of
    // the whole buffer saves checking line by line.
    const bool allUtf8 = bytes.isValidUtf8();
    QStringDecoder utf8 = utf8Decoder();
    if (allUtf8 && onlyCrLfLineEnds(bytes)) {
        // The usual results file: the text is the bytes decoded in one go.
        const bool endless = !bytes.isEmpty() && bytes.back() != '\n';
        QString text(bytes.size() + 2, Qt::Uninitialized);
        QChar* const start = text.data();
        QChar* out = utf8.appendToBuffer(start, bytes);
        if (endless) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        }
        text.resize(out - start);
        return text;
    }
    const qsizetype lines = countLines(bytes);
    // No line decodes to more characters than it has bytes; CR LF adds two per line.
    QString text(bytes.size() + 2 * lines, Qt::Uninitialized);
    QChar* const start = text.data();
    QChar* out = start;
    LineSplitter splitter(bytes);
    QByteArrayView line;
    while (splitter.next(line)) {
        out = decodeInto(out, line, allUtf8, utf8);
        *out++ = QLatin1Char('\r');
        *out++ = QLatin1Char('\n');
    }
    text.resize(out - start);
    return text;
}

QStringList readLines(const QString& path)
{
    const QByteArray bytes = readWholeFile(path);
    const bool allUtf8 = QByteArrayView(bytes).isValidUtf8();
    QStringDecoder utf8 = utf8Decoder();
    QStringList lines;
    lines.reserve(countLines(bytes));
    LineSplitter splitter(bytes);
    QByteArrayView line;
    while (splitter.next(line)) {
        QString text(line.size(), Qt::Uninitialized);
        QChar* const start = text.data();
        text.resize(decodeInto(start, line, allUtf8, utf8) - start);
        lines.append(std::move(text));
    }
    return lines;
}

} // namespace runtime
