// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/resultsentryreader.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace launcher {

// A learner as the class summary knows them: every spelling of one name that differs
// only in letter case and blanks (" student  7", "Student 7") is one learner.
struct Learner
{
    QString key;         // the name simplified and lower-cased
    QString latestName;  // the spelling of their latest run, as typed
    QDateTime latestRun; // of that spelling
};

// One run, as small as it can be held: a class writes thousands.
struct RunRecord
{
    QDateTime completedAt;
    int learner = 0; // index into learners()
    qint16 correct = 0;
    qint16 wrong = 0;
    quint32 firstWrongAnswer = 0; // its wrong answers are wrongAnswers()[first, first + wrong)
    qint64 offset = 0;            // of its entry's "--Begin Entry--" line in the file
};

// A wrong answer of a run: the slot and the answer's number among that slot's answers.
struct WrongAnswer
{
    quint8 slot = 0; // 1 to 54
    quint32 answer = 0;
};

// What the class summary keeps of a results file: the runs' numbers, the learners, and
// each slot's distinct wrong answers once (upper-cased, as the checker compares them),
// never the entries' texts.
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

    // `offset` is that of the entry's "--Begin Entry--" line.
    void add(const drill::ReadEntry& entry, qint64 offset = 0);
    // Adds the runs of `later`, read from the part of the file after this store's, as if
    // they had been added here one by one.
    void append(const ResultsStore& later);
    void clear();
    // Some slot holds MaxAnswersPerSlot distinct wrong answers: answers after them are
    // counted under OtherAnswer.
    bool answerCapReached() const;

    const std::vector<RunRecord>& runs() const { return m_runs; }
    const std::vector<WrongAnswer>& wrongAnswers() const { return m_wrongAnswers; }
    const QList<Learner>& learners() const { return m_learners; }
    // The text of answer `answer` of slot `slot` (1 to 54).
    const QString& answerText(int slot, quint32 answer) const;

    // The key that groups a learner's spellings.
    static QString learnerKey(const QString& name);

private:
    quint32 answerNumber(int slot, const QString& typed);
    quint32 answerNumberOf(int slot, const QString& typed);
    quint32 numberOfAnswerText(int slot, const QString& text);
    int learnerOfKey(const QString& key);

    std::vector<RunRecord> m_runs;
    std::vector<WrongAnswer> m_wrongAnswers;
    QList<Learner> m_learners;
    QHash<QString, int> m_learnerByKey;
    QHash<QString, int> m_learnerBySpelling;
    std::array<QHash<QString, quint32>, drill::SlotCount> m_answerNumbers;
    std::array<QList<QString>, drill::SlotCount> m_answerTexts;
    // The answers as typed, to their numbers: bounded like the answers themselves.
    std::array<QHash<QString, quint32>, drill::SlotCount> m_answerBySpelling;
};

} // namespace launcher
