// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/resultsstore.h"

#include "runtime/core/text.h"

#include <algorithm>

namespace launcher {

// Turns parsed results entries into compact numbered records: each run points to a learner by
// index and to a stretch of the shared wrong-answer list. Entries come in through add(), which
// groups name spellings under one key and turns each wrong text into a number within its slot.
// append() joins a second store to this one, translating its learner and answer numbers, since
// both stores number from zero. Numbers are positions in the lists, so nothing is removed singly;
// clear() drops everything together.
QString ResultsStore::learnerKey(const QString& name)
{
    return name.simplified().toLower();
}

void ResultsStore::add(const drill::ReadEntry& entry, qint64 offset)
{
    // Most entries repeat a spelling already seen: found by it, without forming the key.
    auto found = m_learnerBySpelling.constFind(entry.learnerName);
    if (found == m_learnerBySpelling.constEnd()) {
        found = m_learnerBySpelling.insert(entry.learnerName,
                                           learnerOfKey(learnerKey(entry.learnerName)));
    }
    // The reference is taken only after learnerOfKey() has run, since that may append to
    // m_learners and move its elements.
    Learner& learner = m_learners[*found];
    // Later in the file wins a tie: entries are appended in the order runs end.
    if (!learner.latestRun.isValid() || entry.completedAt >= learner.latestRun) {
        learner.latestName = entry.learnerName;
        learner.latestRun = entry.completedAt;
    }

    // firstWrongAnswer is the list's size before this run's answers are pushed. With 10 stored and
    // slots 3 and 7 wrong, it is 10 and the run owns [10, 12). That range is read back through
    // `wrong`, so entry.wrong must equal the number of false flags in entry.right.
    RunRecord run{.completedAt = entry.completedAt,
                  .learner = *found,
                  .correct = qint16(entry.correct),
                  .wrong = qint16(entry.wrong),
                  .firstWrongAnswer = quint32(m_wrongAnswers.size()),
                  .offset = offset};
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        if (!entry.right[std::size_t(slot - 1)])
            m_wrongAnswers.push_back(
                {quint8(slot), answerNumber(slot, entry.typed[std::size_t(slot - 1)])});
    }
    m_runs.push_back(run);
}

quint32 ResultsStore::answerNumber(int slot, const QString& typed)
{
    auto& bySpelling = m_answerBySpelling[std::size_t(slot - 1)];
    if (const auto found = bySpelling.constFind(typed); found != bySpelling.constEnd())
        return *found;
    const quint32 number = answerNumberOf(slot, typed);
    // A spelling left out of the cache still gets its number, only by the slower path through
    // upper-casing.
    if (number != OtherAnswer && typed.size() <= MaxAnswerLength &&
        bySpelling.size() < MaxSpellingsPerSlot)
        bySpelling.insert(typed, number);
    return number;
}

int ResultsStore::learnerOfKey(const QString& key)
{
    auto byKey = m_learnerByKey.constFind(key);
    if (byKey == m_learnerByKey.constEnd()) {
        // The index is the size before the append, so the new learner lands exactly there: with
        // two learners held, the new one gets 2.
        byKey = m_learnerByKey.insert(key, int(m_learners.size()));
        m_learners.append({.key = key});
    }
    return *byKey;
}

quint32 ResultsStore::answerNumberOf(int slot, const QString& typed)
{
    return numberOfAnswerText(slot, runtime::upperCase(QStringView(typed).left(MaxAnswerLength)));
}

// `text` is an answer as kept: upper-cased and cut to MaxAnswerLength.
quint32 ResultsStore::numberOfAnswerText(int slot, const QString& text)
{
    auto& numbers = m_answerNumbers[std::size_t(slot - 1)];
    if (const auto found = numbers.constFind(text); found != numbers.constEnd())
        return *found;
    auto& texts = m_answerTexts[std::size_t(slot - 1)];
    // A full slot still finds the texts it already has, as the look-up comes first; only new texts
    // become OtherAnswer.
    if (texts.size() >= MaxAnswersPerSlot)
        return OtherAnswer;
    const auto number = quint32(texts.size());
    texts.append(text);
    numbers.insert(text, number);
    return number;
}

// `answer` must be a number given out for this same slot; OtherAnswer has no text and must be
// handled by the caller.
const QString& ResultsStore::answerText(int slot, quint32 answer) const
{
    return m_answerTexts[std::size_t(slot - 1)][qsizetype(answer)];
}

void ResultsStore::append(const ResultsStore& later)
{
    std::vector<int> learnerMap(std::size_t(later.m_learners.size()));
    for (qsizetype i = 0; i < later.m_learners.size(); ++i) {
        const Learner& theirs = later.m_learners[i];
        const int mine = learnerOfKey(theirs.key);
        learnerMap[std::size_t(i)] = mine;
        Learner& learner = m_learners[mine];
        // A learner just created by learnerOfKey() has no valid latestRun yet and so takes the
        // name and time from `later`.
        if (!learner.latestRun.isValid() || theirs.latestRun >= learner.latestRun) {
            learner.latestName = theirs.latestName;
            learner.latestRun = theirs.latestRun;
        }
    }
    std::array<std::vector<quint32>, drill::SlotCount> answerMap;
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        for (const QString& text : later.m_answerTexts[std::size_t(slot - 1)])
            answerMap[std::size_t(slot - 1)].push_back(numberOfAnswerText(slot, text));
    }
    m_runs.reserve(m_runs.size() + later.m_runs.size());
    m_wrongAnswers.reserve(m_wrongAnswers.size() + later.m_wrongAnswers.size());
    for (const RunRecord& theirs : later.m_runs) {
        RunRecord run = theirs;
        run.learner = learnerMap[std::size_t(theirs.learner)];
        run.firstWrongAnswer = quint32(m_wrongAnswers.size());
        for (quint32 i = theirs.firstWrongAnswer;
             i < theirs.firstWrongAnswer + quint32(theirs.wrong); ++i) {
            // `wrong` is a copy, so `later` stays as it was. OtherAnswer is kept as it is, because
            // it is no index into answerMap.
            WrongAnswer wrong = later.m_wrongAnswers[i];
            if (wrong.answer != OtherAnswer)
                wrong.answer = answerMap[wrong.slot - 1][wrong.answer];
            m_wrongAnswers.push_back(wrong);
        }
        m_runs.push_back(run);
    }
}

// One full slot is enough, and it counts as reached even if no answer has been turned away yet.
bool ResultsStore::answerCapReached() const
{
    return std::any_of(m_answerTexts.begin(), m_answerTexts.end(), [](const QList<QString>& texts) {
        return texts.size() >= MaxAnswersPerSlot;
    });
}

void ResultsStore::clear()
{
    *this = ResultsStore();
}

} // namespace launcher
