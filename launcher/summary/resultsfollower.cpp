/*
 * Reads a results file bit by bit as it grows. Each readMore() starts at the byte where the last
 * one left off, feeds the lines to an entry reader and adds the finished entries to the store. The
 * file's path, device, inode and size decide whether the earlier reading still holds; if not,
 * restart() drops it and reading begins at byte 0. The offset is not left inside an entry, so one
 * cut short is read again from its start.
 */
#include "launcher/summary/resultsfollower.h"

#include "runtime/core/linereader.h"

#include <sys/stat.h>

namespace launcher {

namespace {

// How often the progress is published: every so many lines.
constexpr int ProgressLines = 8192;

} // namespace

ResultsFollower::ResultsFollower(QDir folder, QString fileName)
    : m_folder(std::move(folder)), m_fileName(std::move(fileName))
{}

void ResultsFollower::restart()
{
    m_store.clear();
    m_reader.reset();
    m_path.clear();
    m_device = m_inode = 0;
    m_offset = 0;
    m_unreadable = 0;
    m_tornTail = false;
}

ResultsFollower::Outcome ResultsFollower::readMore(const std::atomic_bool* stop,
                                                   std::atomic<qint64>* bytesDone,
                                                   std::atomic<qint64>* bytesTotal)
{
    const QString path = runtime::resolveFileName(m_folder, m_fileName);
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT) {
        // Forgetting everything here lets a file that appears later under this name be read from
        // its start.
        restart();
        return Outcome::Missing;
    }
    // Another file in its place, or one that shrank: nothing read before still holds.
    if (path != m_path || quint64(status.st_dev) != m_device || quint64(status.st_ino) != m_inode ||
        qint64(status.st_size) < m_offset)
        restart();

    runtime::LineReader lines(path, m_offset);
    lines.setStopFlag(stop);
    m_path = path;
    m_device = quint64(status.st_dev);
    m_inode = quint64(status.st_ino);
    if (bytesTotal)
        bytesTotal->store(lines.sizeAtOpen());

    m_reader.reset();
    m_tornTail = false;
    runtime::ReadLine line;
    int sincePublished = 0;
    while (lines.next(line)) {
        if (!line.terminated) {
            // The file ends inside this line; the rest of it may still be on its way.
            const bool wasInEntry = m_reader.inEntry();
            const qint64 start = wasInEntry ? m_reader.entryStart() : line.offset;
            // An entry whose last line merely lacks its line end can still be complete and is then
            // taken. Otherwise the offset goes back, say from a line at byte 950 to its entry's
            // start at 900, and the next call reads that part again.
            if (wasInEntry &&
                m_reader.feed(line.bytes, line.offset) == drill::ResultsEntryReader::Fed::Entry) {
                m_store.add(m_reader.entry());
                m_offset = line.endOffset;
            } else {
                m_offset = start;
                m_tornTail = wasInEntry;
                m_reader.reset();
            }
            break;
        }
        switch (m_reader.feed(line.bytes, line.offset)) {
        case drill::ResultsEntryReader::Fed::Entry:
            m_store.add(m_reader.entry());
            break;
        case drill::ResultsEntryReader::Fed::Unreadable:
            ++m_unreadable;
            break;
        case drill::ResultsEntryReader::Fed::Nothing:
            break;
        }
        if (!m_reader.inEntry())
            m_offset = line.endOffset;
        if (bytesDone && ++sincePublished == ProgressLines) {
            sincePublished = 0;
            bytesDone->store(line.endOffset);
        }
    }
    if (m_reader.inEntry()) {
        m_offset = m_reader.entryStart();
        // A stop request can also end the loop inside an entry. That is an interrupted read and
        // not a torn file, so the mark stays off.
        m_tornTail = !(stop && stop->load());
        m_reader.reset();
    }
    if (bytesDone)
        bytesDone->store(lines.sizeAtOpen());
    return Outcome::Read;
}

} // namespace launcher
