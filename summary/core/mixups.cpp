// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/mixups.h"

#include "drill/core/answerkey.h"
#include "summary/core/resultsstore.h"

#include <QRegularExpression>

#include <algorithm>

namespace summary {

namespace {

// A word begins and ends with a letter or digit: marks around it (quotes too) are not of it.
bool endOfWord(QChar c)
{
    return c.isLetterOrNumber();
}

QStringList wordsOf(QString text)
{
    text.replace(u'\u2019', u'\''); // a typographic apostrophe is the key's
    QStringList words;
    // A run of blanks and commas counts as one gap, so "BUY,FOR" and "BUY, FOR" both give two
    // words.
    static const QRegularExpression apart(QStringLiteral("[\\s,]+"));
    for (const QString& part : text.split(apart, Qt::SkipEmptyParts)) {
        qsizetype begin = 0;
        qsizetype end = part.size();
        // Only the ends are trimmed, so an apostrophe inside stays: "'YOU'RE.'" becomes "YOU'RE".
        // A part made of marks alone shrinks to nothing and gives no word.
        while (begin < end && !endOfWord(part.at(begin)))
            ++begin;
        while (end > begin && !endOfWord(part.at(end - 1)))
            --end;
        if (begin < end)
            words.append(part.mid(begin, end - begin));
    }
    return words;
}

const QStringList& keyWords(int slot)
{
    // The key is split on the first call and kept for the whole run of the program, so the
    // references handed out stay valid.
    static const std::array<QStringList, drill::SlotCount> words = [] {
        std::array<QStringList, drill::SlotCount> all;
        for (const drill::AnswerSlot& answer : drill::answerKey())
            all[std::size_t(answer.slot - 1)] = wordsOf(QString::fromLatin1(answer.key));
        return all;
    }();
    return words[std::size_t(slot - 1)];
}

} // namespace

QList<WordPair> mixedUpWords(int slot, const QString& answer)
{
    const QStringList& key = keyWords(slot);
    const QStringList written = wordsOf(answer);
    QList<WordPair> pairs;
    if (written.size() != key.size())
        return pairs;
    // Words are compared by position and exactly, letter case included. For the key "BUY, FOR" the
    // answer "BY FOR" gives the one pair BUY and BY.
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (written[i] != key[i])
            pairs.append({key[i], written[i]});
    }
    return pairs;
}

QList<int> Mixup::questions() const
{
    QList<int> slotsHad;
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        if ((slots >> (slot - 1)) & 1u)
            slotsHad.append(slot);
    }
    return slotsHad;
}

bool mixupBefore(const Mixup& a, const Mixup& b)
{
    if (a.count != b.count)
        return a.count > b.count;
    if (a.runs != b.runs)
        return a.runs > b.runs;
    if (a.learners != b.learners)
        return a.learners > b.learners;
    // The words settle what the counts leave equal. Each pair stands once in a tally, so no two of
    // its mix-ups tie and the sorted order is always the same.
    if (a.words.right != b.words.right)
        return a.words.right < b.words.right;
    return a.words.written < b.words.written;
}

qint32 MixupTally::pairNumber(const WordPair& words)
{
    // Words hold no blank, so one joins the two.
    const QString key = words.right + u' ' + words.written;
    // A pair's number is its index in m_pairs, which only grows until clear(), so numbers stored
    // elsewhere stay good.
    if (const auto found = m_pairByWords.constFind(key); found != m_pairByWords.constEnd())
        return *found;
    const auto pair = qint32(m_pairs.size());
    m_pairs.push_back({.words = words});
    m_pairByWords.insert(key, pair);
    return pair;
}

void MixupTally::count(qint32 pair, int run, int learner, int slot)
{
    Counts& counts = m_pairs[std::size_t(pair)];
    ++counts.count;
    counts.slots |= quint64(1) << (slot - 1);
    // Only the last run is remembered, which is why a run's answers must come together: answers
    // from runs 4, 5, 4 would count as three runs.
    if (counts.lastRun != run) {
        counts.lastRun = run;
        ++counts.runs;
    }
    // The list is indexed by learner, so it is filled up to this one; learners without mix-ups
    // have an empty entry.
    while (m_pairsOfLearner.size() <= learner)
        m_pairsOfLearner.append({});
    auto& written = m_pairsOfLearner[learner];
    // The learner is counted for a pair only when it first enters their list, however many runs
    // repeat it.
    if (std::find(written.begin(), written.end(), pair) == written.end()) {
        written.push_back(pair);
        ++counts.learners;
    }
}

void MixupTally::add(const ResultsStore& store, int run, int learner, int slot, quint32 answer)
{
    // This has to come before the answer number is used as an index and a size below.
    if (answer == ResultsStore::OtherAnswer)
        return;
    auto& ofSlot = m_pairsOfAnswer[std::size_t(slot - 1)];
    if (ofSlot.size() <= answer)
        ofSlot.resize(std::size_t(answer) + 1);
    AnswerPairs& pairs = ofSlot[answer];
    // Unknown means the answer has not been split yet, -1 that there is no pair. The result is
    // stored, so the same answer in later runs goes straight to counting.
    if (pairs.first == Unknown) {
        const QList<WordPair> words = mixedUpWords(slot, store.answerText(slot, answer));
        pairs.first = words.isEmpty() ? -1 : pairNumber(words[0]);
        pairs.second = words.size() < 2 ? -1 : pairNumber(words[1]);
    }
    if (pairs.first >= 0)
        count(pairs.first, run, learner, slot);
    if (pairs.second >= 0)
        count(pairs.second, run, learner, slot);
}

void MixupTally::append(const MixupTally& later, const std::vector<int>& learnerOf)
{
    std::vector<qint32> pairOf;
    pairOf.reserve(later.m_pairs.size());
    for (const Counts& theirs : later.m_pairs) {
        // Each tally numbers its pairs in its own order, so theirs are matched by words, and
        // pairOf turns their numbers into this one's for the learners' lists below.
        const qint32 mine = pairNumber(theirs.words);
        pairOf.push_back(mine);
        Counts& counts = m_pairs[std::size_t(mine)];
        counts.count += theirs.count;
        // Runs can simply be added, as the two tallies cover different runs. Learners cannot,
        // since one may be in both: they are counted below, as their lists are merged.
        counts.runs += theirs.runs;
        counts.slots |= theirs.slots;
    }
    for (qsizetype learner = 0; learner < later.m_pairsOfLearner.size(); ++learner) {
        const int mine = learnerOf[std::size_t(learner)];
        while (m_pairsOfLearner.size() <= mine)
            m_pairsOfLearner.append({});
        auto& written = m_pairsOfLearner[mine];
        for (const qint32 theirs : later.m_pairsOfLearner[learner]) {
            const qint32 pair = pairOf[std::size_t(theirs)];
            // Only a pair new to this learner raises the count: two learners here and two in
            // `later`, one of them the same, make three.
            if (std::find(written.begin(), written.end(), pair) == written.end()) {
                written.push_back(pair);
                ++m_pairs[std::size_t(pair)].learners;
            }
        }
    }
    // Answer numbers are the store's own: those of `later` are not this one's.
}

void MixupTally::clear()
{
    *this = MixupTally();
}

QList<Mixup> MixupTally::mixups() const
{
    QList<Mixup> all;
    all.reserve(qsizetype(m_pairs.size()));
    for (const Counts& counts : m_pairs)
        all.append({.words = counts.words,
                    .count = counts.count,
                    .runs = counts.runs,
                    .learners = counts.learners,
                    .slots = counts.slots});
    std::sort(all.begin(), all.end(), mixupBefore);
    return all;
}

QString mixupLine(const Mixup& mixup)
{
    const QString times =
        mixup.count == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(mixup.count);
    // The words are kept in capitals and lowered only for show. All three are put in by one arg()
    // call, so a "%3" typed inside a word stays as it is.
    return QStringLiteral("writes '%1' for '%2' (%3)")
        .arg(mixup.words.written.toLower(), mixup.words.right.toLower(), times);
}

} // namespace summary
