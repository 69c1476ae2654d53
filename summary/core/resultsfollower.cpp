// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsfollower.h"

#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/linereader.h"

#include "drill/core/resultsformat.h"

#include <QFile>
#include <QFuture>
#include <QMutex>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {

namespace {

// How often the progress is published: every so many lines.
constexpr int ProgressLines = 8192;
constexpr int MaxParts = 8;
// The longest line kept whole: the name line of the longest name the name prompt takes
// (up to three bytes a UTF-16 code unit in UTF-8), so no name is cut without a sign.
constexpr qint64 MaxLineBytes = qint64(sizeof(drill::results_format::CompletedByLabel)) +
                                3 * qint64(drill::MaxLearnerNameLength);
// Entries read back lie no further apart than this are read on to rather than gone to.
constexpr qint64 ReadOnBytes = 64 * 1024;
// The bytes of each stretch of the file the fingerprint is taken of.
constexpr qint64 FingerprintBytes = 4096;

// Feeds one whole line to `reader`: an entry it ends goes into `store`, an unreadable one
// into `problems`.
void feedLine(drill::ResultsEntryReader& reader, const runtime::ReadLine& line, ResultsStore& store,
              EntryProblems& problems)
{
    switch (reader.feed(line.bytes, line.offset)) {
    case drill::ResultsEntryReader::Fed::Entry:
        store.add(reader.entry(), reader.entryStart());
        break;
    case drill::ResultsEntryReader::Fed::Unreadable:
        problems.add(reader.problem());
        break;
    case drill::ResultsEntryReader::Fed::Nothing:
        break;
    }
}

// The file opened for a few small reads, without blocking (a pipe put in its place meanwhile
// must not stall the read) and only when it is still a regular file; -1 otherwise.
class SmallReads
{
public:
    explicit SmallReads(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat status
        {
        };
        if (m_fd >= 0 && (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SmallReads()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SmallReads(const SmallReads&) = delete;
    SmallReads& operator=(const SmallReads&) = delete;

    // Reads `length` bytes at `offset` into `into`; false unless all were read.
    bool read(char* into, qint64 length, qint64 offset) const
    {
        while (m_fd >= 0 && length > 0) {
            const ssize_t count = ::pread(m_fd, into, size_t(length), off_t(offset));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            into += count;
            length -= count;
            offset += count;
        }
        return m_fd >= 0;
    }

private:
    int m_fd;
};

// Of the bytes before `end`: its first, middle and last stretch. A rewrite in place, or
// another file copied over this one, changes them (a change elsewhere alone, of the same
// size, is not seen; an append never touches them).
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

// The byte at `offset`, or -1 when there is none.
int byteAt(const QString& path, qint64 offset)
{
    char byte = 0;
    if (!SmallReads(path).read(&byte, 1, offset))
        return -1;
    return static_cast<unsigned char>(byte);
}

// The last line of a read, ended by a CR that is the file's last byte, may yet be one
// CR LF: only once more bytes follow is it known to have ended.
bool mayGoOn(const runtime::ReadLine& line, qint64 end, const QString& path)
{
    const qint64 lineEnd = line.endOffset - line.offset - line.bytes.size() - line.omittedBytes;
    return line.endOffset == end && lineEnd == 1 && byteAt(path, end - 1) == '\r';
}

// One part of the file read on its own: the entries that begin on a line that starts in
// [begin, end), each read to its end even past `end`.
struct Part
{
    qint64 begin = 0;
    qint64 end = 0;
    ResultsStore store;
    EntryProblems problems;
    // Where an entry begins that the file ends inside (-1: none); nothing after it counts.
    qint64 openEntry = -1;
    // Where a read from the start would go on after this part's entries: a line start.
    qint64 resume = 0;
    QString failure; // why the part could not be read; empty when it could

    void readGuarded(const QString& path, const ReadControl& control,
                     const std::function<void(qint64)>& progressed)
    {
        try {
            read(path, control, progressed);
        } catch (const runtime::Error& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
        }
    }

    void read(const QString& path, const ReadControl& control,
              const std::function<void(qint64)>& progressed)
    {
        // Started one byte early, and that first line passed over: the part's first line is
        // the first that starts at or after `begin`, whatever byte `begin` falls on.
        runtime::LineReader lines(path, std::max<qint64>(0, begin - 1), MaxLineBytes);
        lines.setStopCheck(control.stopped);
        drill::ResultsEntryReader reader;
        runtime::ReadLine line;
        if (begin > 0 && !lines.next(line))
            return;
        int sincePublished = 0;
        qint64 published = 0;
        resume = lines.position();
        while (lines.next(line)) {
            if ((!reader.inEntry() && line.offset >= end) || !line.terminated ||
                mayGoOn(line, lines.sizeAtOpen(), path)) {
                // Past the part, or the end of the file: the last part's reading takes it.
                resume = line.offset;
                break;
            }
            feedLine(reader, line, store, problems);
            if (reader.inEntry() && reader.entryStart() >= end) {
                resume = reader.entryStart(); // begun in the next part
                reader.reset();
                break;
            }
            resume = line.endOffset;
            if (++sincePublished == ProgressLines) {
                sincePublished = 0;
                const qint64 done = std::min(line.endOffset, end) - begin;
                progressed(done - published);
                published = done;
            }
        }
        if (reader.inEntry())
            openEntry = reader.entryStart();
        progressed(end - begin - published);
    }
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

ResultsFollower::ResultsFollower(QDir folder, QString fileName, qint64 partBytes)
    : m_folder(std::move(folder)), m_fileName(std::move(fileName)), m_partBytes(partBytes)
{}

QString ResultsFollower::path() const
{
    return runtime::resolveFileName(m_folder, m_fileName);
}

void ResultsFollower::restart()
{
    ++m_generation;
    if (std::exchange(m_storeShared, false))
        m_store = std::make_shared<ResultsStore>();
    else
        m_store->clear();
    m_store->setTies(m_ties);
    m_reader.reset();
    m_path.clear();
    m_look = {};
    m_offset = 0;
    m_fingerprint = 0;
    m_problems.clear();
    m_tornTail.reset();
}

qint64 ResultsFollower::pendingBytes(const FileLook& look) const
{
    if (m_path.isEmpty() || !look.exists || look.device != m_look.device ||
        look.inode != m_look.inode || look.size < m_look.size || look.changed < m_look.changed)
        return -1;
    // Written to with no growth: perhaps rewritten in place.
    if (look.size == m_look.size && look.modified != m_look.modified)
        return -1;
    return look.size - m_offset;
}

ResultsFollower::Outcome ResultsFollower::readMore(const ReadControl& control)
{
    const QString path = this->path();
    const FileLook look = FileLook::of(path);
    if (!look.exists && errno == ENOENT) {
        restart();
        m_look = look;
        return Outcome::Missing;
    }
    // Opened first: a file that cannot be read (a folder in its place, no permission) throws
    // here, and what was read before stays.
    const runtime::LineReader readable(path);
    // Another file in its place, one that shrank or whose bytes read before have changed:
    // nothing read before still holds.
    if (path != m_path || look.device != m_look.device || look.inode != m_look.inode ||
        look.size < m_offset || fingerprintOf(path, m_offset) != m_fingerprint)
        restart();
    m_path = path;
    m_look = look;
    if (look.size > m_offset)
        ownStore().forgetRecentAnswers();

    if (!readParts(path, look.size, control))
        return Outcome::Read; // stopped
    readRest(path, control);
    m_fingerprint = fingerprintOf(path, m_offset);
    return Outcome::Read;
}

void ResultsFollower::readRest(const QString& path, const ReadControl& control)
{
    runtime::LineReader lines(path, m_offset, MaxLineBytes);
    lines.setStopCheck(control.stopped);
    const qint64 end = lines.sizeAtOpen();

    m_reader.reset();
    m_tornTail.reset();
    runtime::ReadLine line;
    int sincePublished = 0;
    while (lines.next(line)) {
        if (!line.terminated || mayGoOn(line, end, path)) {
            // The file ends inside this line; the rest of it may still be on its way, so
            // it is read again, from its entry's start, once the file has grown.
            if (m_reader.inEntry())
                m_tornTail = m_reader.endsInside();
            m_offset = m_reader.inEntry() ? m_reader.entryStart() : line.offset;
            m_reader.reset();
            break;
        }
        feedLine(m_reader, line, ownStore(), m_problems);
        if (!m_reader.inEntry())
            m_offset = line.endOffset;
        if (control.progressed && ++sincePublished == ProgressLines) {
            sincePublished = 0;
            control.progressed(line.endOffset, end);
        }
    }
    if (m_reader.inEntry()) {
        m_offset = m_reader.entryStart();
        if (!(control.stopped && control.stopped()))
            m_tornTail = m_reader.endsInside();
        m_reader.reset();
    }
    if (control.progressed)
        control.progressed(end, end);
}

void ResultsFollower::readWrongAnswers(std::span<const int> runs, const WrongAnswerTaker& take,
                                       const ReadControl& control) const
{
    if (runs.empty() || m_path.isEmpty())
        return;
    const auto& records = m_store->runs();
    runtime::LineReader lines(m_path, records[std::size_t(runs.front())].offset, MaxLineBytes);
    lines.setStopCheck(control.stopped);
    drill::ResultsEntryReader reader;
    runtime::ReadLine line;
    for (const int run : runs) {
        const qint64 offset = records[std::size_t(run)].offset;
        // Entries next to each other are read on; a far one is gone to.
        if (offset < lines.position() || offset - lines.position() > ReadOnBytes)
            lines.rewind(offset);
        reader.reset();
        bool found = false;
        while (!found && lines.next(line)) {
            if (line.offset < offset)
                continue;
            switch (reader.feed(line.bytes, line.offset)) {
            case drill::ResultsEntryReader::Fed::Entry:
                found = true;
                break;
            case drill::ResultsEntryReader::Fed::Unreadable:
                return; // the file is no longer what was read: the next look reads it anew
            case drill::ResultsEntryReader::Fed::Nothing:
                break;
            }
        }
        if (!found)
            return;
        const drill::ReadEntry& entry = reader.entry();
        for (int slot = 1; slot <= drill::SlotCount; ++slot) {
            if (!entry.right[std::size_t(slot - 1)])
                take(run, slot, m_store->answerNumberOf(slot, entry.typed[std::size_t(slot - 1)]));
        }
    }
}

// A long stretch to read is cut into parts, read side by side, all but the last: that one
// is read by readRest() as any read is, so a partial last entry is kept track of in one
// place. The parts' entries are added in file order, as if read one after another. A part
// that met the cap of distinct answers of a slot could number its answers otherwise than
// one read from the start would, so then the stretch is read in one go. Returns false when
// the read was stopped.
bool ResultsFollower::readParts(const QString& path, qint64 size, const ReadControl& control)
{
    const qint64 length = size - m_offset;
    const int parts =
        int(std::min<qint64>(std::min<qint64>(MaxParts, std::max(1, QThread::idealThreadCount())),
                             length / m_partBytes));
    if (parts < 2)
        return true;
    std::vector<std::unique_ptr<Part>> read;
    const qint64 step = length / parts;
    for (int i = 0; i + 1 < parts; ++i) {
        auto part = std::make_unique<Part>();
        part->begin = m_offset + i * step;
        part->end = m_offset + (i + 1) * step;
        read.push_back(std::move(part));
    }
    // The parts report the bytes each has read since it last did.
    QMutex progressLock;
    qint64 done = m_offset;
    const auto progressed = [&](qint64 more) {
        if (!control.progressed)
            return;
        const QMutexLocker locker(&progressLock);
        done += more;
        control.progressed(done, size);
    };
    // Waiting for a part that has not started yet runs it on this thread, so the parts
    // end even when every pool thread is busy.
    std::vector<QFuture<void>> running;
    for (const auto& part : read) {
        Part* reading = part.get();
        running.push_back(QtConcurrent::run([reading, &path, &control, &progressed] {
            reading->readGuarded(path, control, progressed);
        }));
    }
    for (QFuture<void>& future : running)
        future.waitForFinished();
    // Nothing is taken when a part failed: the read starts where it stood before.
    for (const auto& part : read) {
        if (!part->failure.isEmpty())
            throw runtime::Error(part->failure);
    }
    if (control.stopped && control.stopped())
        return false;
    // Room for the parts' runs, for those of the last stretch, which is about as long as a
    // part, and for a quarter more: the runs appended later are added without copying those
    // before them, which would hold them all twice for a moment. Room never written to costs
    // address space only.
    std::size_t partRuns = 0;
    for (const auto& part : read)
        partRuns += part->store.runs().size();
    const std::size_t expected = m_store->runs().size() + partRuns + partRuns / read.size();
    ownStore().reserveRuns(expected + expected / 4);
    for (const auto& part : read) {
        if (part->store.answerCapReached())
            return true;
    }
    // Each part's store goes as soon as it is taken: the memory a large read takes at most is
    // the runs once, not twice.
    for (auto& part : read) {
        ownStore().append(part->store);
        m_problems.append(part->problems);
        part->store.clear();
        if (part->openEntry >= 0) { // the file ended inside it: read it again from its start
            m_offset = part->openEntry;
            return true;
        }
        m_offset = part->resume;
    }
    return true;
}

std::shared_ptr<const ResultsStore> ResultsFollower::shareStore()
{
    m_storeShared = true;
    return m_store;
}

ResultsStore& ResultsFollower::ownStore()
{
    if (std::exchange(m_storeShared, false)) {
        // Room for a quarter more runs, as a large read leaves: runs appended are added
        // without moving the others.
        auto copy = std::make_shared<ResultsStore>();
        copy->reserveRuns(m_store->runs().capacity());
        *copy = *m_store;
        m_store = std::move(copy);
    }
    return *m_store;
}

std::vector<drill::EntryProblem> ResultsFollower::problems() const
{
    std::vector<drill::EntryProblem> problems = m_problems.kept();
    if (m_tornTail)
        problems.push_back(*m_tornTail);
    return problems;
}

} // namespace launcher
