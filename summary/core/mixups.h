// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"
#include "summary/core/sharedchunks.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace summary {

class ResultsStore;

// A right word and a word written in its place: "YOUR" written for "YOU'RE".
struct WordPair
{
    QString right; // upper-cased, as in the answer key
    QString written;

    friend bool operator==(const WordPair&, const WordPair&) = default;
};

// The words of a wrong answer to `slot` that stand where other words of the key stand,
// compared word by word: a two-word slot ("BUY, FOR") compares each word. `answer` is upper-
// cased, as the store keeps it. Words are parted by blanks and commas, and the marks around
// a word (a full stop, quotes) are left aside, as is a typographic apostrophe for "'": an
// answer wrong only in those ("BUY,FOR") mixes up no word. An answer with another number of
// words than the key, an empty one among them, gives none: no word stands in another's place.
QList<WordPair> mixedUpWords(int slot, const QString& answer);

// A mix-up over the runs counted.
struct Mixup
{
    WordPair words;
    int count = 0;     // times the word was written in the right one's place
    int runs = 0;      // runs that wrote it at least once
    int learners = 0;  // learners who wrote it at least once
    quint64 slots = 0; // bit n - 1 is set when question n had it

    QList<int> questions() const;
    friend bool operator==(const Mixup&, const Mixup&) = default;
};

// The one order of mix-ups: most times first, then most runs, most learners, then by the
// right word and the written one.
bool mixupBefore(const Mixup& a, const Mixup& b);

// Counts the mix-ups of wrong answers as runs are read, from the answers' numbers in a
// ResultsStore, so that each distinct answer is taken apart into words once. The answers of
// one run come one after another; runs may come in any order, each once.
class MixupTally
{
public:
    // Wrong answer `answer` (ResultsStore's number; OtherAnswer is left out) to `slot`, of
    // run `run` by learner `learner` (indices into the store's runs and learners).
    void add(const ResultsStore& store, int run, int learner, int slot, quint32 answer);
    // Adds the tally of runs read after this one's runs, from a store whose learner n is
    // learner learnerOf[n] here (ResultsStore::append()).
    void append(const MixupTally& later, const std::vector<int>& learnerOf);
    void clear();
    bool isEmpty() const { return m_pairs.empty(); }

    // Every mix-up, in mixupBefore() order.
    QList<Mixup> mixups() const;

private:
    static constexpr qint32 Unknown = -2;

    struct Counts
    {
        WordPair words;
        int count = 0;
        int runs = 0;
        int learners = 0;
        quint64 slots = 0;
        int lastRun = -1; // the run that counted last, so a run counts once
    };
    // The pairs of one distinct answer: at most two, as a slot has at most two words.
    struct AnswerPairs
    {
        qint32 first = Unknown;
        qint32 second = -1;
    };
    qint32 pairNumber(const WordPair& words);
    void count(qint32 pair, int run, int learner, int slot);

    std::vector<Counts> m_pairs;
    QHash<QString, qint32> m_pairByWords; // "RIGHT WRITTEN"
    std::array<std::vector<AnswerPairs>, drill::SlotCount>
        m_pairsOfAnswer; // by slot, by answer number
    // The pairs each learner wrote, in chunks that the store's snapshots share: a run appended
    // copies its learner's chunk, not every learner's.
    SharedChunks<std::vector<qint32>> m_pairsOfLearner;
};

// "writes 'your' for 'you're' (3 times)"
QString mixupLine(const Mixup& mixup);

} // namespace summary
