// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/resultsstore.h"

#include "runtime/core/text.h"

#include <algorithm>

namespace summary {

namespace {

// `text` cut to `length` UTF-16 code units, never inside a character.
QString cut(const QString& text, qsizetype length)
{
    // Needs `text` to hold at least `length` code units, as both callers have checked by its size.
    // When the last unit kept is the first half of a surrogate pair, the cut moves back by one, so
    // the result may be one unit shorter than asked.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// `mine` holds `theirs`'s data when the two are equal: QHash and QList share it on copy.
template <typename Container> void shareIfEqual(Container& mine, const Container& theirs)
{
    // Being equal, the two can be swapped unnoticed: the assignment lets go of `mine`'s own data
    // and takes a reference to `theirs`.
    if (mine == theirs)
        mine = theirs;
}

bool sameRun(const RunRecord& a, const RunRecord& b)
{
    // Learners are compared by index, so this holds only between stores that number their learners
    // alike.
    return sameTime(a.completedAt, b.completedAt) && a.offset == b.offset &&
           a.rightBits == b.rightBits && a.learner == b.learner && a.correct == b.correct &&
           a.wrong == b.wrong;
}

} // namespace

// The store's times are read in UTC already; others are taken by their date and time.
qint64 wallClockMSecs(const QDateTime& at)
{
    if (at.timeSpec() == Qt::UTC)
        return at.toMSecsSinceEpoch();
    // The clock reading is kept, not the instant: 14:30 at UTC+2 gives the milliseconds of 14:30
    // UTC, not of 12:30 UTC.
    return QDateTime(at.date(), at.time(), Qt::UTC).toMSecsSinceEpoch();
}

bool sameTime(const QDateTime& a, const QDateTime& b)
{
    // QDateTime's == compares instants only, so 12:00 UTC equals 14:00 at UTC+2; the spec and
    // offset tell such times apart.
    return a == b && a.timeSpec() == b.timeSpec() && a.offsetFromUtc() == b.offsetFromUtc();
}

QDateTime wallClockTime(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

QString ResultsStore::keptName(const QString& name)
{
    if (name.size() <= MaxNameLength)
        return name;
    // With the ellipsis a cut name may be one code unit longer than MaxNameLength.
    return cut(name, MaxNameLength) + QStringLiteral("\u2026");
}

// A long name's key is cut too, with a hash of the whole key, so that two long names alike
// in their first characters stay two learners.
QString ResultsStore::learnerKey(const QString& name)
{
    // Case and spacing do not tell learners apart: " Anna  Berg" and "anna berg" both give "anna
    // berg".
    const QString key = name.simplified().toLower();
    if (key.size() <= MaxNameLength)
        return key;
    // The seed is fixed so that a long name gets the same key in every store; append() matches
    // learners of two stores by key.
    return cut(key, MaxNameLength) + QStringLiteral("\u2026") +
           QString::number(qHash(key, 0x5a17u), 36);
}

void ResultsStore::add(const drill::ReadEntry& entry, qint64 offset)
{
    // Most entries repeat a spelling already seen: found by it, without forming the key.
    int learnerIndex = 0;
    if (const auto found = m_learnerBySpelling.constFind(entry.learnerName);
        found != m_learnerBySpelling.constEnd()) {
        learnerIndex = *found;
    } else {
        learnerIndex = learnerOfKey(m_ties.keyOf(entry.learnerName));
        // Longer spellings are not remembered, which bounds what an entry can add here; they go by
        // way of their key each time.
        if (entry.learnerName.size() <= MaxNameLength) {
            QString spelling = entry.learnerName;
            if (m_alike) {
                // An equal spelling in the earlier store is taken from there, so both look-ups
                // refer to one copy of its characters. The index stored with it is still this
                // store's own.
                const auto alike = m_alike->m_learnerBySpelling.constFind(spelling);
                if (alike != m_alike->m_learnerBySpelling.constEnd())
                    spelling = alike.key();
            }
            m_learnerBySpelling.insert(spelling, learnerIndex);
        }
    }
    Learner& learner = m_learners[learnerIndex];
    // Later in the file wins a tie: entries are appended in the order runs end.
    if (!learner.latestRun.isValid() || entry.completedAt >= learner.latestRun) {
        // A name from the class list goes before whatever spelling the entry has.
        if (const QString listName = m_ties.listNameOf(learner.key); !listName.isNull())
            setLatestName(learnerIndex, listName);
        else if (learner.latestName != entry.learnerName)
            setLatestName(learnerIndex, keptName(entry.learnerName));
        learner.latestRun = entry.completedAt;
    }

    RunRecord run{.completedAt = entry.completedAt,
                  .offset = offset,
                  .learner = learnerIndex,
                  .correct = qint16(entry.correct),
                  .wrong = qint16(entry.wrong)};
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        if (entry.right[std::size_t(slot - 1)]) {
            // Slots count from 1, bits from 0: a run with only slots 1 and 2 right gets 1 + 2 = 3.
            run.rightBits |= quint64(1) << (slot - 1);
            continue;
        }
        const quint32 answer = answerNumber(slot, entry.typed[std::size_t(slot - 1)]);
        if (answer != OtherAnswer)
            ++m_answerCounts[std::size_t(slot - 1)][answer];
        // The run is appended only after this loop, so the present size is the index it will have.
        m_mixups.add(*this, int(m_runs.size()), learnerIndex, slot, answer);
        // OtherAnswer is kept here too, though not counted above: recentAnswers() finds its place
        // by one item for each wrong slot.
        if (m_recentKept)
            m_recentAnswers.push_back({quint8(slot), answer});
    }
    appendRun(run);
    if (m_recentKept && m_recentAnswers.size() > MaxRecentAnswers) {
        // The whole list goes, not just its oldest part, since places in it are counted from
        // m_recentFirstRun. Nothing more is kept until forgetRecentAnswers().
        m_recentKept = false;
        m_recentAnswers = {};
    }
}

void ResultsStore::forgetRecentAnswers()
{
    m_recentFirstRun = std::size_t(m_runs.size());
    m_recentKept = true;
    m_recentAnswers.clear();
}

const WrongAnswer* ResultsStore::recentAnswers(std::size_t fromRun) const
{
    // Null means the answers from `fromRun` on are not all held here, and must be had another way.
    if (!m_recentKept || fromRun < m_recentFirstRun)
        return nullptr;
    std::size_t skipped = 0;
    // With m_recentFirstRun 10 and runs 10 and 11 having 2 and 3 wrong, a `fromRun` of 12 skips 5
    // answers. The pointer holds only until the list next changes.
    for (std::size_t run = m_recentFirstRun; run < fromRun; ++run)
        skipped += std::size_t(m_runs[qsizetype(run)].wrong);
    return m_recentAnswers.data() + skipped;
}

quint32 ResultsStore::answerNumber(int slot, const QString& typed)
{
    auto& bySpelling = m_answerBySpelling[std::size_t(slot - 1)];
    if (const auto found = bySpelling.constFind(typed); found != bySpelling.constEnd())
        return *found;
    const quint32 number =
        numberOfAnswerText(slot, runtime::upperCase(QStringView(typed).left(MaxAnswerLength)));
    // What is not remembered here is worked out anew each time, with the same number as result;
    // the limits only bound the memory.
    if (number != OtherAnswer && typed.size() <= MaxAnswerLength &&
        bySpelling.size() < MaxSpellingsPerSlot)
        bySpelling.insert(typed, number);
    return number;
}

quint32 ResultsStore::answerNumberOf(int slot, const QString& typed) const
{
    const auto& bySpelling = m_answerBySpelling[std::size_t(slot - 1)];
    if (const auto found = bySpelling.constFind(typed); found != bySpelling.constEnd())
        return *found;
    // Being const, this gives out no new number: a text the store has not numbered comes back as
    // OtherAnswer. The text must be formed just as in answerNumber(), or it would not be found.
    return m_answerNumbers[std::size_t(slot - 1)].value(
        runtime::upperCase(QStringView(typed).left(MaxAnswerLength)), OtherAnswer);
}

int ResultsStore::learnerOfKey(const QString& key)
{
    auto byKey = m_learnerByKey.constFind(key);
    if (byKey == m_learnerByKey.constEnd()) {
        const qsizetype index = m_learners.size();
        // Only the learner at the same index is tried: a file read again from its start meets its
        // learners in the same order. A mismatch merely leaves the new text in use.
        const QString kept = m_alike && index < m_alike->m_learners.size()
                                 ? heldAlike(key, m_alike->m_learners[index].key)
                                 : key;
        byKey = m_learnerByKey.insert(kept, int(index));
        m_learners.append({.key = kept});
    }
    return *byKey;
}

QString ResultsStore::heldAlike(const QString& text, const QString& alike)
{
    // The two results read the same; returning `alike` shares its characters, so the new copy can
    // be freed.
    return text == alike ? alike : text;
}

void ResultsStore::setLatestName(int learner, const QString& name)
{
    m_learners[learner].latestName = m_alike && learner < m_alike->m_learners.size()
                                         ? heldAlike(name, m_alike->m_learners[learner].latestName)
                                         : name;
}

void ResultsStore::appendRun(const RunRecord& run)
{
    m_runs.append(run);
    if (m_alike)
        m_runs.shareFullChunkAlike(m_runs.size() - 1, m_alike->m_runs, sameRun);
}

// `text` is an answer as kept: upper-cased and cut to MaxAnswerLength.
quint32 ResultsStore::numberOfAnswerText(int slot, const QString& text)
{
    auto& numbers = m_answerNumbers[std::size_t(slot - 1)];
    if (const auto found = numbers.constFind(text); found != numbers.constEnd())
        return *found;
    auto& texts = m_answerTexts[std::size_t(slot - 1)];
    // Checked after the look-up, so texts numbered before the cap was met are still found.
    if (texts.size() >= MaxAnswersPerSlot)
        return OtherAnswer;
    // The number is the index into both m_answerTexts and m_answerCounts, which therefore must
    // grow together.
    const auto number = quint32(texts.size());
    texts.append(text);
    numbers.insert(text, number);
    m_answerCounts[std::size_t(slot - 1)].push_back(0);
    return number;
}

const QString& ResultsStore::answerText(int slot, quint32 answer) const
{
    // `answer` must be a number this slot has given out, so not OtherAnswer.
    return m_answerTexts[std::size_t(slot - 1)][qsizetype(answer)];
}

void ResultsStore::append(const ResultsStore& later)
{
    std::vector<int> learnerMap(std::size_t(later.m_learners.size()));
    for (qsizetype i = 0; i < later.m_learners.size(); ++i) {
        const Learner& theirs = later.m_learners[i];
        // The stores of parts are filled without ties, so the ties are applied here, as the
        // learners are renumbered for this store.
        const int mine = learnerOfKey(m_ties.listKeyOf(theirs.key));
        learnerMap[std::size_t(i)] = mine;
        Learner& learner = m_learners[mine];
        // `later` comes after this store in the file, so it wins a tie, as a later entry does in
        // add().
        if (!learner.latestRun.isValid() || theirs.latestRun >= learner.latestRun) {
            const QString listName = m_ties.listNameOf(learner.key);
            setLatestName(mine, listName.isNull() ? theirs.latestName : listName);
            m_learners[mine].latestRun = theirs.latestRun;
        }
    }
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        std::vector<quint32> answerMap;
        // Going through the texts in their order numbers new ones as one read would. With B known
        // here and A, B, C there, the map is 1, 0, 2.
        for (const QString& text : later.m_answerTexts[std::size_t(slot - 1)])
            answerMap.push_back(numberOfAnswerText(slot, text));
        const auto& theirs = later.m_answerCounts[std::size_t(slot - 1)];
        for (std::size_t answer = 0; answer < theirs.size(); ++answer) {
            if (answerMap[answer] != OtherAnswer)
                m_answerCounts[std::size_t(slot - 1)][answerMap[answer]] += theirs[answer];
        }
    }
    m_mixups.append(later.m_mixups, learnerMap);
    for (const RunRecord& theirs : later.m_runs) {
        RunRecord run = theirs;
        // Only the learner index changes; offsets already count from the start of the file.
        run.learner = learnerMap[std::size_t(theirs.learner)];
        appendRun(run);
    }
    m_recentKept = false; // their answers are not kept by run
    m_recentAnswers = {};
}

bool ResultsStore::answerCapReached() const
{
    // A slot just filled to the cap counts as well, though it may not have turned any text away.
    return std::any_of(m_answerTexts.begin(), m_answerTexts.end(), [](const QList<QString>& texts) {
        return texts.size() >= MaxAnswersPerSlot;
    });
}

void ResultsStore::shareAlike()
{
    if (!m_alike)
        return;
    // Later additions are no longer compared with the earlier store, while `held` keeps it alive
    // until the sharing is done.
    const std::shared_ptr<const ResultsStore> held = std::exchange(m_alike, nullptr);
    const ResultsStore& before = *held;
    m_runs.shareChunksAlike(before.m_runs, sameRun);
    m_learners.shareChunksAlike(before.m_learners, [](const Learner& a, const Learner& b) {
        return a.key == b.key && a.latestName == b.latestName && sameTime(a.latestRun, b.latestRun);
    });
    // The look-ups hold the learners' keys too: shared, the new ones are freed.
    shareIfEqual(m_learnerByKey, before.m_learnerByKey);
    shareIfEqual(m_learnerBySpelling, before.m_learnerBySpelling);
    for (std::size_t slot = 0; slot < m_answerTexts.size(); ++slot) {
        shareIfEqual(m_answerNumbers[slot], before.m_answerNumbers[slot]);
        shareIfEqual(m_answerTexts[slot], before.m_answerTexts[slot]);
        shareIfEqual(m_answerBySpelling[slot], before.m_answerBySpelling[slot]);
    }
}

void ResultsStore::clear()
{
    // Ties and the store to read alike are set aside, as the assignment below would reset them
    // with everything else.
    LearnerTies ties = std::move(m_ties);
    std::shared_ptr<const ResultsStore> alike = std::move(m_alike);
    *this = ResultsStore();
    m_ties = std::move(ties);
    m_alike = std::move(alike);
}

} // namespace summary
