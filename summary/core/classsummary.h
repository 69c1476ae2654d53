// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/discrimination.h"
#include "summary/core/nameorder.h"
#include "summary/core/resultsstore.h"

#include <QCollatorSortKey>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <vector>

namespace summary {

// Which runs the class summary counts: completed on a day from `from` to `to` (both
// included; a null date leaves that end open), by a learner whose name holds
// `learnerText` (letter case and blanks aside; empty for every learner).
struct SummaryFilter
{
    QDate from;
    QDate to;
    QString learnerText;

    friend bool operator==(const SummaryFilter&, const SummaryFilter&) = default;
};

// The one match of a learner's name against the filter's learner text: the key
// (ResultsStore::learnerKey) holds the text's key. The tables, the class list's rows and the
// class standing all narrow by it.
class LearnerMatch
{
public:
    explicit LearnerMatch(const QString& learnerText)
        : m_text(ResultsStore::learnerKey(learnerText))
    {}
    bool operator()(const QString& learnerKey) const { return learnerKey.contains(m_text); }
    bool matchesEveryone() const { return m_text.isEmpty(); }

private:
    QString m_text;
};

// Below this share of right answers in their latest run, a learner needs help, until the
// teacher chooses another.
constexpr int DefaultThresholdPercent = 70;

// The kinds of row of the Learners table. Only a learner with runs has scores, is counted in
// the charts and may need help; the other rows come after theirs in every order.
enum class LearnerKind
{
    NamedWithRuns,   // a learner with runs the filter lets through
    NeverRan,        // on the class list, with no run the filter lets through
    RunsWithoutName, // the runs whose name was left empty: no learner's
};

struct LearnerSummary
{
    int learner = -1; // index into the store's learners; -1 for one only on the class list
    QString key;      // the learner's, as the store groups their spellings (Learner::key)
    QString name;     // the latest spelling; "(no name)" for an empty one
    int runs = 0;
    int latest = 0; // correct answers of the latest run
    int best = 0;
    double average = 0; // correct answers per run
    QDateTime firstRun;
    QDateTime lastRun;
    // Index into the store's runs of the latest run counted (of two at the same time, the
    // later in the file); -1 for none.
    int latestRun = -1;

    LearnerKind kind() const
    {
        if (!Learner::named(key))
            return LearnerKind::RunsWithoutName;
        return runs > 0 ? LearnerKind::NamedWithRuns : LearnerKind::NeverRan;
    }
};

// A row of one on the class list whom the summary has no run of.
inline LearnerSummary neverRanLearner(const QString& key, const QString& name)
{
    return {.key = key, .name = name};
}

struct CommonAnswer
{
    QString text; // upper-cased; "(empty)" for an empty answer
    int count = 0;

    friend bool operator==(const CommonAnswer&, const CommonAnswer&) = default;
};

struct QuestionSummary
{
    int slot = 0;  // 1 to 54
    int drill = 0; // 1 to 30
    QString sentence;
    int wrong = 0;
    double wrongPercent = 0;          // of the runs counted
    QList<CommonAnswer> commonWrong;  // the three most given, most first, then by text
    QList<CommonAnswer> wrongAnswers; // every wrong answer given, in the same order
};

// A learner's runs beside the filter's days, whatever its learner text says.
struct LearnerActivity
{
    int runsInFile = 0;
    int runsInRange = 0;
    QDateTime latestBefore; // the latest run before From
    int latestBeforeCorrect = 0;
};

using LearnerRows = SharedChunks<LearnerSummary>;

// The class summary of the runs a filter lets through.
struct ClassSummary
{
    SummaryFilter filter;
    int runCount = 0;
    QDateTime firstRun;
    QDateTime lastRun;
    LearnerRows learners; // in order of first appearance
    NameOrder names;      // of `learners`, by the names they show
    std::array<QuestionSummary, drill::SlotCount> questions; // slot n is questions[n - 1]
    std::vector<int> runs; // indices into the store's runs, in file order
    // Of the latest run of each learner with a name.
    DiscriminationIndices discrimination;
    SharedChunks<LearnerActivity> activity; // by learner of the store
    QList<Mixup> mixups;                    // in mixupBefore() order

    // What changed since the summary before it, when `continues`: that one was of the same
    // filter and store, and this one only adds to it (entries appended to the file). Then
    // only the learners at `changedLearners` (indices into `learners`, ascending; new ones
    // at the end) changed, and runs[firstNewRun...] are new. Otherwise everything may have
    // changed, and changedLearners lists every learner.
    bool continues = false;
    std::vector<int> changedLearners;
    std::size_t firstNewRun = 0;
};

// Reads back the wrong answers of store runs `runs` (ascending indices), giving each to
// `take` as (run, slot, answer number): the store keeps them only summed up by learner.
using WrongAnswerTaker = std::function<void(int run, int slot, quint32 answer)>;
using WrongAnswerReader =
    std::function<void(std::span<const int> runs, const WrongAnswerTaker& take)>;

// `readBack` is needed when the filter leaves runs out: the common wrong answers of the
// runs it lets through are read back.
ClassSummary summarize(const ResultsStore& store, const SummaryFilter& filter,
                       const WrongAnswerReader& readBack = {});

// Sums up a store's runs as they come, so runs appended to the file cost only their own
// work, on the summary too: summarize() is addNewRuns() on a new accumulator, then
// summary().
class SummaryAccumulator
{
public:
    explicit SummaryAccumulator(SummaryFilter filter = {});

    const SummaryFilter& filter() const { return m_filter; }
    // How many of the store's runs have been looked at (counted or filtered out).
    std::size_t runsSeen() const { return m_runsSeen; }
    // Counts the store's runs from the first not yet seen on. The store must be the same
    // one, grown only. The wrong answers of runs the store no longer has by run are read
    // back through `readBack` (when there is none, they are not among the common ones).
    void addNewRuns(const ResultsStore& store, const WrongAnswerReader& readBack = {});
    // The summary of the runs seen, brought up to date: what changed since the last call
    // is told in it (ClassSummary::continues).
    const ClassSummary& summary(const ResultsStore& store);
    // The summary as the last call of summary() left it.
    const ClassSummary& current() const { return m_summary; }
    // The next summary() holds the learners' rows, name keys and activity that come out the
    // same as `before`'s (a summary handed out, never written again, that outlives that call)
    // in `before`'s memory: a file read again costs little more than what changed. What the
    // summary tells stays as it was.
    void shareAlike(const ClassSummary& before) { m_before = &before; }

private:
    struct Tally
    {
        int runs = 0;
        int latest = 0;
        int best = 0;
        qint64 total = 0;
        QDateTime first;
        QDateTime last;
        int latestRun = -1; // in the store
    };

    void countAnswer(const ResultsStore& store, int run, int slot, quint32 answer);
    void touch(int learner);

    SummaryFilter m_filter;
    LearnerMatch m_learnerMatch;
    std::size_t m_runsSeen = 0;
    std::vector<char> m_learnerCounted; // by learner
    std::vector<Tally> m_tallies;       // by learner
    std::vector<int> m_learnerOrder;    // learners in order of their first counted run
    std::vector<int> m_rowOf;           // by learner: its index in the summary's learners
    std::vector<int> m_touched;         // learners changed since the last summary()
    std::vector<char> m_isTouched;      // by learner
    std::array<int, drill::SlotCount> m_wrongCounts{};
    ScoreTable m_latestRuns;                                       // of the learners with a name
    std::array<std::vector<int>, drill::SlotCount> m_answerCounts; // by slot, by answer
    MixupTally m_mixups;
    ClassSummary m_summary;
    bool m_summarized = false;
    std::size_t m_runsSummarized = 0;       // runs in the summary at the last summary()
    const ClassSummary* m_before = nullptr; // for the next summary() (shareAlike())
};

// The share of the 54 answers `correct` is, in whole per cent: a run's score as every view
// and page gives it ("87 %" is 47).
int percentRight(int correct);
// `correct` answers of the 54 are below `thresholdPercent` %.
bool belowThreshold(int correct, int thresholdPercent);
// The learner's latest run scored below `thresholdPercent` % of the 54 answers. Only a
// learner with runs (LearnerKind::NamedWithRuns) has a latest run.
bool needsHelp(const LearnerSummary& learner, int thresholdPercent);

// The 10 % bands of latest scores: band 0 is 0 to 9 %, band 9 is 90 to 100 %.
constexpr int ScoreBandCount = 10;
inline int scoreBand(int latest)
{
    return std::min(ScoreBandCount - 1, latest * ScoreBandCount / drill::SlotCount);
}
// "0–9 %" ... "90–100 %"
QString bandText(int band);

// The order learners are listed in by name: letter case and blanks aside, numbers by their
// value ("Student 2" before "Student 10"). Negative, zero or positive, as a comparison.
int compareLearnerNames(const QString& a, const QString& b);
// The same order as a key compared far faster, for sorting many names.
QCollatorSortKey learnerNameSortKey(const QString& name);

// An answer as kept (upper-cased) as the summary shows it: "(empty)" for an empty one.
QString givenAnswerText(const QString& kept);
// A learner's name as the summary shows it: as typed, "(no name)" for an empty one.
QString learnerNameText(const QString& name);

// "2001-05-14 16:02"
QString summaryDateText(const QDateTime& at);
// "45.3": one decimal.
QString oneDecimal(double value);
// "FOR (3); FOUR (2); (empty) (1)"
QString commonWrongText(const QList<CommonAnswer>& answers);

// The top line of the class summary: "12 runs by 3 learners, FIRST to LAST", with " and 2
// runs without a name" after the learners when there are such runs (they are no learner's),
// and " (2 entries could not be read)" when some could not.
QString summaryLine(const ClassSummary& summary, int unreadableEntries);
// After the top line, when this computer still keeps runs it could not add to the file
// (`fileName`): " (this computer still keeps 2 runs for 731.DAT)"; empty for none.
QString keptRunsNote(int keptRuns, const QString& fileName);

} // namespace summary
