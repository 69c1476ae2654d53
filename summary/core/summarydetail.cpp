// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/summarydetail.h"

#include "drill/core/answerkey.h"
#include "drill/core/resultsformat.h"
#include "runtime/core/text.h"
#include "summary/core/runanswers.h"

#include <QHash>

#include <algorithm>

namespace summary {

QString rightAnswer(int slot)
{
    return QString::fromLatin1(drill::answerSlot(slot).key);
}

QString slotFormNote(int slot)
{
    if (slot != drill::results_format::SlotWithoutBlank)
        return {};
    return QStringLiteral(
        "The results file writes this question's wrong answers as \"Q31/User Answered "
        "Wrong= \", without the blank before the slash that every other question line has; "
        "they are counted here like any other.");
}

// Goes through the summary's runs rather than all of the store's, so the counts cover just what
// the summary covers. A key the store doesn't know gives a detail with the key alone: no name, no
// runs.
LearnerDetail learnerDetail(const ResultsStore& store, const ClassSummary& summary,
                            const QString& key)
{
    LearnerDetail detail;
    detail.key = key;
    const int learner = store.findLearner(key);
    if (learner < 0)
        return detail;
    detail.name = learnerNameText(store.learners()[learner].latestName);
    for (int run : summary.runs) {
        if (store.runs()[std::size_t(run)].learner != learner)
            continue;
        detail.runs.push_back(run);
        const SlotResults right = slotResults(store, run);
        // Adds one for each slot not answered right, so `missed` ends as the number of this
        // learner's runs that got each slot wrong.
        for (int slot = 0; slot < drill::SlotCount; ++slot)
            detail.missed[std::size_t(slot)] += right.test(std::size_t(slot)) ? 0 : 1;
    }
    return detail;
}

// Slots never missed are left out. With slot 3 missed twice, slot 9 four times, slot 12 twice and
// `count` 2, the result is slot 9, then slot 3.
QList<MissedQuestion> mostMissed(const LearnerDetail& detail, int count)
{
    QList<MissedQuestion> missed;
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        if (const int times = detail.missed[std::size_t(slot - 1)]; times > 0)
            missed.append({slot, times});
    }
    // The list is built in slot order and the sort is stable, so equally missed questions stay in
    // slot order.
    std::stable_sort(
        missed.begin(), missed.end(),
        [](const MissedQuestion& a, const MissedQuestion& b) { return a.times > b.times; });
    if (missed.size() > count)
        missed.resize(count);
    return missed;
}

// The right answer comes first, then the summary's listed wrong answers in their order. With 30
// runs, 12 of them wrong, and listed answers given 6 and 4 times, the right answer counts 18 and
// `otherWrong` is 2.
QuestionDetail questionAnswers(const ClassSummary& summary, int slot)
{
    QuestionDetail detail;
    detail.slot = slot;
    detail.runs = summary.runCount;
    const QuestionSummary& question = summary.questions[std::size_t(slot - 1)];
    detail.answers.append({rightAnswer(slot), true, summary.runCount - question.wrong});
    int counted = 0;
    for (const CommonAnswer& wrong : question.wrongAnswers) {
        detail.answers.append({wrong.text, false, wrong.count});
        counted += wrong.count;
    }
    detail.otherWrong = question.wrong - counted;
    return detail;
}

// Looks at each learner's latest run alone: a slot missed earlier but right in the latest run
// brings no entry. A negative `latestRun` means there is none to look at.
std::vector<WrongRun> latestWrongRuns(const ResultsStore& store, const ClassSummary& summary,
                                      int slot)
{
    std::vector<int> wrongRuns;
    for (const LearnerSummary& learner : summary.learners) {
        if (learner.latestRun >= 0 && !store.runs()[std::size_t(learner.latestRun)].right(slot))
            wrongRuns.push_back(learner.latestRun);
    }
    std::sort(wrongRuns.begin(), wrongRuns.end()); // in file order, to read them so
    std::vector<WrongRun> runs;
    runs.reserve(wrongRuns.size());
    for (const int run : wrongRuns) {
        const RunRecord& record = store.runs()[std::size_t(run)];
        // The identity and the name are copied, so the list can be read from the file later
        // without the store.
        runs.push_back({runIdentity(store, run),
                        learnerNameText(store.learners()[record.learner].latestName)});
    }
    return runs;
}

// Needs `detail.slot` and `detail.answers` filled in first, as questionAnswers() does: the slot
// picks the answer to read and the answers set the order. `stopped` may be empty; otherwise it is
// asked before each run, and stopping leaves the answers read so far, unsorted, with no problem
// set.
void readLatestWrongAnswers(QuestionDetail& detail, const QString& path,
                            const std::vector<WrongRun>& runs, const std::function<bool()>& stopped)
{
    detail.latest.clear();
    detail.problem.clear();
    for (const WrongRun& wrong : runs) {
        if (stopped && stopped())
            return;
        const RunAnswers answers = readRunAnswers(path, wrong.run);
        // One run that can't be read back drops the whole list, so a partial list never stands
        // beside the problem.
        if (!answers.ok()) {
            detail.problem = answers.problem;
            detail.latest.clear();
            return;
        }
        // Cut to the store's length and upper-cased, so that the text can equal one of
        // `detail.answers` and be placed by it below.
        const QString& typed = answers.entry.typed[std::size_t(detail.slot - 1)];
        detail.latest.append(
            {wrong.learner, givenAnswerText(runtime::upperCase(
                                QStringView(typed).left(ResultsStore::MaxAnswerLength)))});
    }
    // The row of each answer in `detail.answers`, for sorting the learners in the same order as
    // the answers are listed.
    QHash<QString, int> place;
    for (int i = 0; i < detail.answers.size(); ++i)
        place.insert(detail.answers[i].text, i);
    std::sort(detail.latest.begin(), detail.latest.end(),
              [&](const LatestWrongAnswer& a, const LatestWrongAnswer& b) {
                  // An answer that isn't listed gets the number after the last place: with three
                  // distinct answers at 0 to 2, it gets 3. All such answers thus come last,
                  // together, ordered by learner name.
                  const int placeA = place.value(a.answer, int(place.size()));
                  const int placeB = place.value(b.answer, int(place.size()));
                  return placeA != placeB ? placeA < placeB
                                          : compareLearnerNames(a.learner, b.learner) < 0;
              });
}

// Does the counting and the file reading in one call, in the order the reading needs, and passes
// no way to stop it.
QuestionDetail questionDetail(const ResultsStore& store, const ClassSummary& summary, int slot,
                              const QString& path)
{
    QuestionDetail detail = questionAnswers(summary, slot);
    readLatestWrongAnswers(detail, path, latestWrongRuns(store, summary, slot));
    return detail;
}

} // namespace summary
