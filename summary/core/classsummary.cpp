// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classsummary.h"

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"

#include <QCollator>

#include <algorithm>

namespace summary {

namespace {

// Counts a store's runs through a filter, builds the class summary from the counts and words it
// for display. addNewRuns() takes the runs not yet seen into per-learner tallies and per-slot
// counts; summary() then turns those into rows, questions and indices, rewriting only the rows of
// learners touched since its last call. The accumulator keeps its state between calls, so the two
// may alternate as the store grows. The functions at the end hold the shared rules for thresholds,
// name order and wording.
const QString NoName = QStringLiteral("(no name)");
const QString EmptyAnswer = QStringLiteral("(empty)");

// All sentences are built at the first call and kept for the life of the program. Slots and boxes
// count from 1, the arrays from 0, hence each "- 1".
const QString& questionSentence(int slot)
{
    static const std::array<QString, drill::SlotCount> sentences = [] {
        std::array<QString, drill::SlotCount> texts;
        for (const drill::AnswerSlot& answer : drill::answerKey()) {
            const drill::SlotPlace place = drill::slotPlace(answer.slot);
            texts[std::size_t(answer.slot - 1)] =
                drill::questionFor(drill::catalogueEntry(place.drill), std::size_t(place.box - 1))
                    .simplified();
        }
        return texts;
    }();
    return sentences[std::size_t(slot - 1)];
}

} // namespace

// The matcher is built from m_filter, as the parameter has been moved from by then. This relies on
// m_filter being declared before m_learnerMatch.
SummaryAccumulator::SummaryAccumulator(SummaryFilter filter)
    : m_filter(std::move(filter)), m_learnerMatch(m_filter.learnerText)
{
    m_summary.filter = m_filter;
}

void SummaryAccumulator::countAnswer(const ResultsStore& store, int run, int slot, quint32 answer)
{
    // The mix-ups are given every answer, OtherAnswer too. The table below leaves that one out,
    // since the answer number serves there as an index.
    m_mixups.add(store, run, store.runs()[std::size_t(run)].learner, slot, answer);
    if (answer == ResultsStore::OtherAnswer)
        return;
    auto& counts = m_answerCounts[std::size_t(slot - 1)];
    // Answer numbers may come in any order: number 4 arriving at a table of 3 grows it to 5, with
    // zeros in the gap.
    if (counts.size() <= answer)
        counts.resize(answer + 1);
    ++counts[answer];
}

// Lists a learner for the next summary() once, however many of their runs come in; the flag spares
// a search of m_touched.
void SummaryAccumulator::touch(int learner)
{
    if (!m_isTouched[std::size_t(learner)]) {
        m_isTouched[std::size_t(learner)] = 1;
        m_touched.push_back(learner);
    }
}

void SummaryAccumulator::addNewRuns(const ResultsStore& store, const WrongAnswerReader& readBack)
{
    const auto& learners = store.learners();
    // The name match is worked out once for each new learner, and the runs then look it up. The
    // other vectors by learner grow to the same length, with -1 in m_rowOf for one who has no row
    // yet.
    for (auto i = qsizetype(m_learnerCounted.size()); i < learners.size(); ++i)
        m_learnerCounted.push_back(m_learnerMatch(learners[i].key));
    m_tallies.resize(m_learnerCounted.size());
    m_rowOf.resize(m_learnerCounted.size(), -1);
    m_isTouched.resize(m_learnerCounted.size(), 0);
    m_summary.activity.resize(qsizetype(m_learnerCounted.size()));

    // Counted from the store's sums, when every run is in: no learner or day is left out.
    const bool fromSums = m_runsSeen == 0 && m_learnerMatch.matchesEveryone() &&
                          !m_filter.from.isValid() && !m_filter.to.isValid();
    // A null pointer here, when not counting from the sums, sends the counted runs to readBack
    // after the loop.
    const WrongAnswer* recent = fromSums ? nullptr : store.recentAnswers(m_runsSeen);
    std::vector<int> readBackRuns;
    const auto& runs = store.runs();
    for (; m_runsSeen < std::size_t(runs.size()); ++m_runsSeen) {
        const RunRecord& run = runs[m_runsSeen];
        // The recent answers lie one run after another, so the pointer moves on by run.wrong for
        // every run, before any run is filtered out. Skipping that for a filtered run would give
        // its answers to the next one.
        const WrongAnswer* itsAnswers = recent;
        if (recent)
            recent += run.wrong;
        Tally& tally = m_tallies[std::size_t(run.learner)];
        const QDate day = run.completedAt.date();
        const bool beforeRange = m_filter.from.isValid() && day < m_filter.from;
        const bool inRange = !beforeRange && (!m_filter.to.isValid() || day <= m_filter.to);
        // Activity is counted before the learner text is applied, so it also holds for learners
        // the summary does not show.
        LearnerActivity& activity = m_summary.activity[run.learner];
        ++activity.runsInFile;
        activity.runsInRange += inRange ? 1 : 0;
        // Runs need not come in time order, so times are compared. With >= the later in the file
        // wins between two runs at the same time.
        if (beforeRange &&
            (!activity.latestBefore.isValid() || run.completedAt >= activity.latestBefore)) {
            activity.latestBefore = run.completedAt;
            activity.latestBeforeCorrect = run.correct;
        }
        if (!m_learnerCounted[std::size_t(run.learner)] || !inRange) {
            if (tally.runs > 0)
                touch(run.learner); // their latest spelling may have changed
            continue;
        }

        m_summary.runs.push_back(int(m_runsSeen));
        if (!m_summary.firstRun.isValid() || run.completedAt < m_summary.firstRun)
            m_summary.firstRun = run.completedAt;
        if (!m_summary.lastRun.isValid() || run.completedAt > m_summary.lastRun)
            m_summary.lastRun = run.completedAt;

        // The first counted run fixes the learner's place in the table. It must be tested before
        // the tally goes up.
        if (tally.runs == 0)
            m_learnerOrder.push_back(run.learner);
        touch(run.learner);
        ++tally.runs;
        tally.total += run.correct;
        tally.best = std::max(tally.best, int(run.correct));
        if (!tally.first.isValid() || run.completedAt < tally.first)
            tally.first = run.completedAt;
        // As with latestBefore, a tie goes to the run later in the file.
        if (!tally.last.isValid() || run.completedAt >= tally.last) {
            if (learners[run.learner].named()) {
                // The score table holds one run for each named learner, so the former latest run
                // is taken out before the new one goes in. If run 5 was the latest and run 9 is
                // newer, 5 leaves and 9 enters; latestRun must still be 5 at this point.
                if (tally.latestRun >= 0)
                    m_latestRuns.remove(SlotResults(runs[std::size_t(tally.latestRun)].rightBits));
                m_latestRuns.add(SlotResults(run.rightBits));
            }
            tally.last = run.completedAt;
            tally.latest = run.correct;
            tally.latestRun = int(m_runsSeen);
        }

        // Wrong counts come from the run's own bits, so they are complete whichever way the
        // answers themselves are obtained.
        for (int slot = 1; slot <= drill::SlotCount; ++slot) {
            if (!run.right(slot))
                ++m_wrongCounts[std::size_t(slot - 1)];
        }
        if (fromSums)
            continue;
        if (itsAnswers) {
            for (int i = 0; i < run.wrong; ++i)
                countAnswer(store, int(m_runsSeen), itsAnswers[i].slot, itsAnswers[i].answer);
        } else {
            readBackRuns.push_back(int(m_runsSeen));
        }
    }
    // The sums replace the counts rather than add to them, which is right only because fromSums
    // requires that no run was seen before. Runs added by later calls are counted on top, one
    // answer at a time.
    if (fromSums) {
        for (int slot = 1; slot <= drill::SlotCount; ++slot) {
            const auto& counts = store.answerCounts(slot);
            m_answerCounts[std::size_t(slot - 1)].assign(counts.begin(), counts.end());
        }
        m_mixups = store.mixups();
    }
    // One call for all the runs, in ascending order as the loop collected them. Without a reader
    // their answers are absent from the common answers and mix-ups, though still in m_wrongCounts.
    if (!readBackRuns.empty() && readBack)
        readBack(readBackRuns, [this, &store](int run, int slot, quint32 answer) {
            countAnswer(store, run, slot, answer);
        });
}

namespace {

// Compares every field of a row, as rows found alike may be held in the earlier summary's memory.
// A new field of LearnerSummary belongs here too, or a row could be shared with an outdated value.
bool sameRow(const LearnerSummary& a, const LearnerSummary& b)
{
    return a.learner == b.learner && a.key == b.key && a.name == b.name && a.runs == b.runs &&
           a.latest == b.latest && a.best == b.best && a.average == b.average &&
           sameTime(a.firstRun, b.firstRun) && sameTime(a.lastRun, b.lastRun) &&
           a.latestRun == b.latestRun;
}

bool sameActivity(const LearnerActivity& a, const LearnerActivity& b)
{
    return a.runsInFile == b.runsInFile && a.runsInRange == b.runsInRange &&
           sameTime(a.latestBefore, b.latestBefore) &&
           a.latestBeforeCorrect == b.latestBeforeCorrect;
}

} // namespace

// Brings the kept summary up to date in place: known rows first, then new rows, then the sharing
// with an earlier summary, then the questions. The returned reference is to that same object, so
// the next call changes what it shows.
const ClassSummary& SummaryAccumulator::summary(const ResultsStore& store)
{
    ClassSummary& summary = m_summary;
    // Read before the end of this function updates both members: the first call gives false and 0,
    // a later one the number of runs the previous summary held.
    summary.continues = m_summarized;
    summary.firstNewRun = m_summarized ? m_runsSummarized : 0;
    summary.runCount = int(summary.runs.size());
    summary.discrimination = discriminationIndices(m_latestRuns);
    summary.mixups = m_mixups.mixups();
    summary.changedLearners.clear();

    // Divides by the number of runs, so it is called only for learners with at least one counted
    // run.
    const auto rowOf = [this, &store](int learner) {
        const Tally& tally = m_tallies[std::size_t(learner)];
        const QString& name = store.learners()[learner].latestName;
        return LearnerSummary{.learner = learner,
                              .key = store.learners()[learner].key,
                              .name = learnerNameText(name),
                              .runs = tally.runs,
                              .latest = tally.latest,
                              .best = tally.best,
                              .average = double(tally.total) / tally.runs,
                              .firstRun = tally.first,
                              .lastRun = tally.last,
                              .latestRun = tally.latestRun};
    };
    for (const int learner : m_touched) {
        m_isTouched[std::size_t(learner)] = 0;
        // A learner without a row yet is passed over here; the loop over m_learnerOrder appends
        // them.
        if (m_tallies[std::size_t(learner)].runs > 0 && m_rowOf[std::size_t(learner)] >= 0) {
            LearnerSummary& row = summary.learners[m_rowOf[std::size_t(learner)]];
            LearnerSummary now = rowOf(learner);
            // The name's place in the order is renewed only when the shown spelling changed; new
            // scores alone do not move it.
            if (now.name != row.name)
                summary.names.place(learner, now.name);
            row = std::move(now);
            summary.changedLearners.push_back(m_rowOf[std::size_t(learner)]);
        }
    }
    m_touched.clear();
    // Touched learners come in the order of their runs, not of their rows. The new rows appended
    // below have higher indices, so the list stays ascending.
    std::sort(summary.changedLearners.begin(), summary.changedLearners.end());
    // Rows follow m_learnerOrder one for one, so the number of rows already made is also the place
    // of the first learner without one.
    for (auto row = std::size_t(summary.learners.size()); row < m_learnerOrder.size(); ++row) {
        const int learner = m_learnerOrder[row];
        m_rowOf[std::size_t(learner)] = int(row);
        summary.learners.append(rowOf(learner));
        const LearnerSummary& made = summary.learners.back();
        // The earlier summary's name key is reused only if it has the same learner with the same
        // name at the same row.
        if (const ClassSummary* before = m_before;
            before && qsizetype(row) < before->learners.size() &&
            before->learners[qsizetype(row)].learner == learner &&
            before->learners[qsizetype(row)].name == made.name) {
            summary.names.placeAlike(learner, made.name, before->names);
            summary.learners.shareFullChunkAlike(qsizetype(row), before->learners, sameRow);
        } else {
            summary.names.place(learner, made.name);
        }
        summary.changedLearners.push_back(int(row));
    }
    // Takes the pointer and clears it, so the earlier summary is used for this call alone and need
    // not outlive it.
    if (const ClassSummary* before = std::exchange(m_before, nullptr)) {
        summary.learners.shareChunksAlike(before->learners, sameRow);
        summary.activity.shareChunksAlike(before->activity, sameActivity);
    }
    summary.names.settle();

    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        QuestionSummary& question = summary.questions[std::size_t(slot - 1)];
        question.slot = slot;
        question.drill = drill::slotPlace(slot).drill;
        // The sentence does not change with the runs, so it is filled in once and kept.
        if (question.sentence.isEmpty())
            question.sentence = questionSentence(slot);
        question.wrong = m_wrongCounts[std::size_t(slot - 1)];
        // With 3 wrong in 12 runs this is 25; with no runs it is 0 instead of a division by zero.
        question.wrongPercent =
            summary.runCount == 0 ? 0 : 100.0 * question.wrong / summary.runCount;

        QList<CommonAnswer> answers;
        const auto& counts = m_answerCounts[std::size_t(slot - 1)];
        for (std::size_t answer = 0; answer < counts.size(); ++answer) {
            // Zeros are answer numbers the store knows but no counted run gave.
            if (counts[answer] == 0)
                continue;
            const QString& text = store.answerText(slot, quint32(answer));
            answers.append({givenAnswerText(text), counts[answer]});
        }
        // Equal counts are ordered by text, so the three shown do not depend on the order in which
        // answers came in.
        const auto byCountThenText = [](const CommonAnswer& a, const CommonAnswer& b) {
            return a.count != b.count ? a.count > b.count : a.text < b.text;
        };
        std::sort(answers.begin(), answers.end(), byCountThenText);
        // The first three are copied before the whole list is moved away; with fewer than three,
        // all are taken.
        question.commonWrong = answers.first(std::min<qsizetype>(3, answers.size()));
        question.wrongAnswers = std::move(answers);
    }
    m_summarized = true;
    m_runsSummarized = summary.runs.size();
    return summary;
}

ClassSummary summarize(const ResultsStore& store, const SummaryFilter& filter,
                       const WrongAnswerReader& readBack)
{
    SummaryAccumulator accumulator(filter);
    accumulator.addNewRuns(store, readBack);
    return accumulator.summary(store);
}

int percentRight(int correct)
{
    return qRound(100.0 * correct / drill::SlotCount);
}

bool belowThreshold(int correct, int thresholdPercent)
{
    // Compares in whole numbers without rounding, so it can differ from the percentage shown: with
    // a threshold of 69, 37 right gives 3700 < 3726 and is below, though percentRight(37) is 69.
    return correct * 100 < thresholdPercent * drill::SlotCount;
}

bool needsHelp(const LearnerSummary& learner, int thresholdPercent)
{
    // The kind is tested first because a row without runs has a latest score of 0, which would
    // pass for a low one.
    return learner.kind() == LearnerKind::NamedWithRuns &&
           belowThreshold(learner.latest, thresholdPercent);
}

QString bandText(int band)
{
    // Band 3 gives 30 to 39; the last band ends at 100 instead of 99, as it also takes full marks.
    return QStringLiteral("%1\u2013%2 %").arg(band * 10).arg(band == 9 ? 100 : band * 10 + 9);
}

namespace {

const QCollator& learnerNameCollator()
{
    // One collator for each thread, set up at its first use. The fixed English locale keeps the
    // order the same whatever the computer's language.
    thread_local const QCollator collator = [] {
        QCollator english{QLocale(QLocale::English)};
        english.setNumericMode(true);
        english.setCaseSensitivity(Qt::CaseInsensitive);
        return english;
    }();
    return collator;
}

} // namespace

int compareLearnerNames(const QString& a, const QString& b)
{
    return learnerNameCollator().compare(a.simplified(), b.simplified());
}

QCollatorSortKey learnerNameSortKey(const QString& name)
{
    // Simplifies the name and uses the collator just as compareLearnerNames() does; a change to
    // one must be made in the other, or sorted keys and direct comparisons would disagree.
    return learnerNameCollator().sortKey(name.simplified());
}

QString givenAnswerText(const QString& kept)
{
    return kept.isEmpty() ? EmptyAnswer : kept;
}

QString learnerNameText(const QString& name)
{
    // Blanks alone count as empty, but any other name is returned untrimmed.
    return name.trimmed().isEmpty() ? NoName : name;
}

QString summaryDateText(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

QString commonWrongText(const QList<CommonAnswer>& answers)
{
    QStringList parts;
    for (const CommonAnswer& answer : answers)
        parts.append(QStringLiteral("%1 (%2)").arg(answer.text).arg(answer.count));
    return parts.join(QStringLiteral("; "));
}

QString keptRunsNote(int keptRuns, const QString& fileName)
{
    if (keptRuns <= 0)
        return QString();
    return QStringLiteral(" (this computer still keeps %1 %2 for %3)")
        .arg(keptRuns)
        .arg(keptRuns == 1 ? QStringLiteral("run") : QStringLiteral("runs"), fileName);
}

QString summaryLine(const ClassSummary& summary, int unreadableEntries)
{
    int learners = 0;
    int unnamedRuns = 0;
    for (const LearnerSummary& learner : summary.learners) {
        switch (learner.kind()) {
        case LearnerKind::NamedWithRuns:
            // Counts people here but runs in the next case: nameless runs cannot be told apart by
            // learner. They are still part of runCount, so "12 runs by 3 learners and 2 runs
            // without a name" means 12 in all.
            ++learners;
            break;
        case LearnerKind::RunsWithoutName:
            unnamedRuns += learner.runs;
            break;
        case LearnerKind::NeverRan:
            break;
        }
    }
    QString line = QStringLiteral("%1 %2 by %3 %4")
                       .arg(summary.runCount)
                       .arg(summary.runCount == 1 ? QStringLiteral("run") : QStringLiteral("runs"))
                       .arg(learners)
                       .arg(learners == 1 ? QStringLiteral("learner") : QStringLiteral("learners"));
    if (unnamedRuns > 0)
        line += QStringLiteral(" and %1 %2 without a name")
                    .arg(unnamedRuns)
                    .arg(unnamedRuns == 1 ? QStringLiteral("run") : QStringLiteral("runs"));
    // Without runs both times are null, so the dates are left out.
    if (summary.runCount > 0)
        line += QStringLiteral(", %1 to %2")
                    .arg(summaryDateText(summary.firstRun), summaryDateText(summary.lastRun));
    if (unreadableEntries > 0)
        line +=
            QStringLiteral(" (%1 %2 could not be read)")
                .arg(unreadableEntries)
                .arg(unreadableEntries == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    return line;
}

} // namespace summary
