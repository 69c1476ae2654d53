// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsfollower.h"

#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/freedmemory.h"
#include "runtime/core/linereader.h"
#include "runtime/core/regularfile.h"
#include "summary/core/resultsfingerprint.h"
#include "summary/core/resultsreading.h"

#include <memory>
#include <vector>

namespace summary {

namespace {

// Entries read back lie no further apart than this are read on to rather than gone to.
constexpr qint64 ReadOnBytes = 64 * 1024;

} // namespace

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
    if (std::exchange(m_storeShared, false)) {
        std::shared_ptr<const ResultsStore> before =
            std::exchange(m_store, std::make_shared<ResultsStore>());
        m_store->readAlike(std::move(before));
    } else {
        m_store->clear(); // still read alike the store it was, if any
    }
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
        m_store->readAlike(nullptr); // nothing to read alike
        m_look = look;
        return Outcome::Missing;
    }
    // Opened first: a file that cannot be read (a folder in its place, no permission) throws
    // here, and what was read before stays.
    (void)runtime::RegularFile(path);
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
    if (m_store->readsAlike() && !(control.stopped && control.stopped())) {
        ownStore().shareAlike();
        runtime::freedMuchMemory(); // what came out alike
    }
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
// place. The parts' entries are added in file order, as if read one after another, each
// part's as soon as it is read. A part that met the cap of distinct answers of a slot could
// number its answers otherwise than one read from the start would, so the stretch is read
// in one go from that part on. Returns false when the read was stopped.
bool ResultsFollower::readParts(const QString& path, qint64 size, const ReadControl& control)
{
    const bool readInParts =
        readPartsSideBySide(path, m_offset, size, m_partBytes, control, [&](ResultsPart& part) {
            if (part.withinALine)
                return true;
            if (part.store.answerCapReached())
                return false;
            ownStore().append(part.store);
            m_problems.append(part.problems);
            if (part.openEntry >= 0) { // the file ended inside it: read it again from there
                m_offset = part.openEntry;
                return false;
            }
            m_offset = part.resume;
            return true;
        });
    if (control.stopped && control.stopped()) {
        // What was taken holds: the next read goes on after it.
        m_fingerprint = fingerprintOf(path, m_offset);
        return false;
    }
    // The parts were read on threads of their own, whose memory the rest of the read does
    // not take up again.
    if (readInParts)
        runtime::freedMuchMemory();
    return true;
}

std::shared_ptr<const ResultsStore> ResultsFollower::shareStore()
{
    m_storeShared = true;
    return m_store;
}

ResultsStore& ResultsFollower::ownStore()
{
    // The copy shares the runs' and the learners' chunks with the store shared.
    if (std::exchange(m_storeShared, false))
        m_store = std::make_shared<ResultsStore>(*m_store);
    return *m_store;
}

std::vector<drill::EntryProblem> ResultsFollower::problems() const
{
    std::vector<drill::EntryProblem> problems = m_problems.kept();
    if (m_tornTail)
        problems.push_back(*m_tornTail);
    return problems;
}

} // namespace summary
