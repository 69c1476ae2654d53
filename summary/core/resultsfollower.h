// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsentryreader.h"
#include "summary/core/entryproblems.h"
#include "summary/core/resultsfingerprint.h"
#include "summary/core/resultsreading.h"
#include "summary/core/resultsstore.h"

#include <QDir>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace summary {

// Follows one results file for the class summary: the first read takes the whole file,
// each later one only what was appended since. The store always holds what one read of the
// file's bytes from the start would give: a partial last entry (or a last line without its
// line end) is read again from its start once the file has grown, and a file that shrank,
// was replaced or was rewritten in place (the bytes read before no longer match their
// fingerprint) is read afresh.
// Not thread-safe: one thread at a time uses it (the summary reader hands it to a worker);
// the stores it shares are.
class ResultsFollower
{
public:
    enum class Outcome
    {
        Read,    // the store holds every readable entry of the file
        Missing, // there is no such file; the store is empty
    };

    // A read of more than this is shared out among worker threads, each reading one part.
    static constexpr qint64 DefaultPartBytes = 2 * 1024 * 1024;

    // `fileName` is a bare name, found in `folder` by the report screens' name rule on
    // every read.
    ResultsFollower(QDir folder, QString fileName, qint64 partBytes = DefaultPartBytes);

    // Reads what the file holds past the last read. Throws runtime::Error when the file
    // cannot be read; what was read before stays. A read stopped early goes on from there
    // at the next one.
    Outcome readMore(const ReadControl& control = {});
    // Forgets everything read, so the next read takes the whole file.
    void restart();
    // The spellings tied to class list names (ResultsStore::setTies), for the store of the
    // next restart().
    void setTies(const LearnerTies& ties) { m_ties = ties; }
    const LearnerTies& ties() const { return m_ties; }
    // How many bytes the next readMore() would read past what was read before, judged by
    // `look` (the file as it is now), or -1 when it may have to start again (another file,
    // one that shrank or was written to in place) or nothing was read yet.
    qint64 pendingBytes(const FileLook& look) const;
    // The file as the last read found it when it began.
    const FileLook& lastLook() const { return m_look; }
    // The path the file has now, by the name rule.
    QString path() const;

    const ResultsStore& store() const { return *m_store; }
    // The store as read so far, to be kept: it never changes after, for the follower copies
    // it before it next adds to it. Any thread may read it meanwhile.
    std::shared_ptr<const ResultsStore> shareStore();
    // Reads back the wrong answers of store runs `runs` (ascending indices) from their
    // entries, giving each to `take` as (run, slot, answer number). Stops early when the
    // file no longer holds them there (the next read starts again).
    using WrongAnswerTaker = std::function<void(int run, int slot, quint32 answer)>;
    void readWrongAnswers(std::span<const int> runs, const WrongAnswerTaker& take,
                          const ReadControl& control = {}) const;
    // Entries skipped as torn or malformed; an entry the file now ends inside counts too.
    int unreadableEntries() const { return m_problems.count() + (m_tornTail ? 1 : 0); }
    // Where those entries are and why they could not be read, in file order (at most
    // EntryProblems::MaxKept of the malformed ones, then the one the file ends inside).
    std::vector<drill::EntryProblem> problems() const;
    // Counts the times the follower started again, so a summary of its store can tell
    // whether the store has only grown since.
    int generation() const { return m_generation; }
    // The offset the next read starts at.
    qint64 readOffset() const { return m_offset; }
    const QDir& folder() const { return m_folder; }
    const QString& fileName() const { return m_fileName; }

private:
    bool readParts(const QString& path, qint64 size, const ReadControl& control);
    void readRest(const QString& path, const ReadControl& control);

    QDir m_folder;
    QString m_fileName;
    qint64 m_partBytes;
    // The store to add to: a copy of the one shared, when it was.
    ResultsStore& ownStore();

    std::shared_ptr<ResultsStore> m_store = std::make_shared<ResultsStore>();
    bool m_storeShared = false;
    drill::ResultsEntryReader m_reader;
    QString m_path;
    FileLook m_look;
    qint64 m_offset = 0;
    // Of the bytes before m_offset, as they were when read: a rewrite in place shows here.
    quint64 m_fingerprint = 0;
    EntryProblems m_problems;
    std::optional<drill::EntryProblem> m_tornTail; // the entry the file now ends inside
    int m_generation = 0;
    LearnerTies m_ties;
};

} // namespace summary
