// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsentryreader.h"
#include "summary/core/learnerties.h"
#include "summary/core/mixups.h"
#include "summary/core/sharedchunks.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace summary {

// A learner as the class summary knows them: every spelling of one name that differs
// only in letter case and blanks (" student  7", "Student 7") is one learner.
struct Learner
{
    QString key;         // the name simplified and lower-cased (cut as latestName is)
    QString latestName;  // the spelling of their latest run, as typed, cut with "…" if long
    QDateTime latestRun; // of that spelling

    // Runs whose name was left empty are kept as one learner of the empty key, who is no one:
    // never counted among the learners, never named, never in need of help.
    static bool named(const QString& key) { return !key.isEmpty(); }
    bool named() const { return named(key); }
};

// One run, as small as it can be held: a district writes millions. Its wrong answers are
// not kept by run: they can be read back from the entry at `offset`.
struct RunRecord
{
    QDateTime completedAt;
    qint64 offset = 0;     // of the entry's "--Begin Entry--" line in the file
    quint64 rightBits = 0; // bit n - 1 is set when slot n was answered right
    qint32 learner = 0;    // index into learners()
    qint16 correct = 0;
    qint16 wrong = 0;

    bool right(int slot) const { return (rightBits >> (slot - 1)) & 1u; }
};
static_assert(sizeof(RunRecord) <= 32, "a run costs at most 32 bytes");

// A completion time as a plain number, for tables that copy many runs: its date and time as
// the file gives them (a wall-clock time, without a zone) in milliseconds since 1970-01-01
// 00:00, counted as UTC. It sorts as the times do; wallClockTime() gives the time back.
qint64 wallClockMSecs(const QDateTime& at);
QDateTime wallClockTime(qint64 msecs);
// The same time in every way that can be seen: its instant, kind of zone and offset.
bool sameTime(const QDateTime& a, const QDateTime& b);

// A wrong answer of a run: the slot and the answer's number among that slot's answers.
struct WrongAnswer
{
    quint8 slot = 0; // 1 to 54
    quint32 answer = 0;
};

// What the class summary keeps of a results file: the runs' numbers, the learners, each
// slot's distinct wrong answers once (upper-cased, as the checker compares them) and how
// often each was given, never the entries' texts: its memory is a fixed part and 32 bytes
// a run. The wrong answers of the
// runs added since forgetRecentAnswers() are kept too, up to a bound, so that runs appended
// to the file are summed up without reading them back.
class ResultsStore
{
public:
    // Distinct wrong answers kept per slot; further ones count as wrong under OtherAnswer.
    static constexpr int MaxAnswersPerSlot = 4096;
    static constexpr quint32 OtherAnswer = 0xFFFFFFFFu;
    // The length a wrong answer is kept to; boxes take at most nine characters.
    static constexpr int MaxAnswerLength = 64;
    // Spellings remembered per slot for a quick look-up ("for", "For" are one answer).
    static constexpr int MaxSpellingsPerSlot = 4 * MaxAnswersPerSlot;
    // The characters of a learner's name kept; a longer one is shown cut, with "…".
    static constexpr int MaxNameLength = 200;
    // Wrong answers of recent runs kept at most.
    static constexpr std::size_t MaxRecentAnswers = 1 << 16;

    // The spellings tied to class list names, set before the first run is added: the runs of
    // a tied spelling are its list name's learner's, named with the list's spelling.
    void setTies(const LearnerTies& ties) { m_ties = ties; }
    const LearnerTies& ties() const { return m_ties; }
    // `offset` is that of the entry's "--Begin Entry--" line.
    void add(const drill::ReadEntry& entry, qint64 offset);
    // Adds the runs of `later`, read from the part of the file after this store's, as if
    // they had been added here one by one (their wrong answers are not recent ones).
    void append(const ResultsStore& later);
    // Leaves the ties and the store read alike as they are.
    void clear();
    // The store is read anew from the file `before` was read from (a store handed out, and
    // so never written again): what comes out the same as there is held in `before`'s
    // memory rather than in memory of its own, so a file read again costs little more than
    // the changes it holds. As the store fills, its full chunks of runs and its learners'
    // names are; shareAlike() does the rest once the read is done. What the store tells
    // stays as it would be.
    void readAlike(std::shared_ptr<const ResultsStore> before) { m_alike = std::move(before); }
    bool readsAlike() const { return m_alike != nullptr; }
    // Holds the chunks of runs and learners and the look-ups that came out the same in the
    // memory of the store given to readAlike(), and lets go of that store.
    void shareAlike();
    // Some slot holds MaxAnswersPerSlot distinct wrong answers: answers after them are
    // counted under OtherAnswer.
    bool answerCapReached() const;

    // In chunks that the store's copies share: a copy costs a pointer a chunk, and a run
    // appended to a copy copies the last chunk only.
    const SharedChunks<RunRecord>& runs() const { return m_runs; }
    const SharedChunks<Learner>& learners() const { return m_learners; }
    // The index into learners() of the learner of `key` (learnerKey()), -1 for none.
    int findLearner(const QString& key) const { return m_learnerByKey.value(key, -1); }
    // The text of answer `answer` of slot `slot` (1 to 54).
    const QString& answerText(int slot, quint32 answer) const;
    // The number of `typed` as a wrong answer of `slot`, as add() gave it.
    quint32 answerNumberOf(int slot, const QString& typed) const;
    // How often each wrong answer to `slot` was given, by answer number.
    const std::vector<qint32>& answerCounts(int slot) const
    {
        return m_answerCounts[std::size_t(slot - 1)];
    }

    // The mix-ups of every run's wrong answers, counted as they are added.
    const MixupTally& mixups() const { return m_mixups; }

    // From now on the wrong answers of the runs added are kept (until there are too many).
    void forgetRecentAnswers();
    // The wrong answers of runs [fromRun, end) in order, each run's in slot order, or null
    // when they are not all kept.
    const WrongAnswer* recentAnswers(std::size_t fromRun) const;

    // The key that groups a learner's spellings.
    static QString learnerKey(const QString& name);
    // `name` as kept: cut to MaxNameLength characters, with "…", when longer.
    static QString keptName(const QString& name);

private:
    quint32 answerNumber(int slot, const QString& typed);
    quint32 numberOfAnswerText(int slot, const QString& text);
    int learnerOfKey(const QString& key);
    void appendRun(const RunRecord& run);
    // `text` as `alike` holds it, when it holds the same: then the two share its characters.
    static QString heldAlike(const QString& text, const QString& alike);
    void setLatestName(int learner, const QString& name);

    SharedChunks<RunRecord> m_runs;
    SharedChunks<Learner> m_learners;
    QHash<QString, int> m_learnerByKey;
    QHash<QString, int> m_learnerBySpelling; // bounded like the names kept
    std::array<QHash<QString, quint32>, drill::SlotCount> m_answerNumbers;
    std::array<QList<QString>, drill::SlotCount> m_answerTexts;
    // The answers as typed, to their numbers: bounded like the answers themselves.
    std::array<QHash<QString, quint32>, drill::SlotCount> m_answerBySpelling;
    std::array<std::vector<qint32>, drill::SlotCount> m_answerCounts;
    std::size_t m_recentFirstRun = 0;
    bool m_recentKept = false;
    std::vector<WrongAnswer> m_recentAnswers;
    MixupTally m_mixups;
    LearnerTies m_ties;
    std::shared_ptr<const ResultsStore> m_alike; // readAlike()
};

} // namespace summary
