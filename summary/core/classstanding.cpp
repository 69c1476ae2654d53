// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classstanding.h"

#include <algorithm>

namespace summary {

namespace {

// Sets a class list beside the runs of a summary and turns the outcome into names, table rows and
// text lines. classStanding() first walks the store's learners to mark those off the list and find
// those who stopped while below the threshold, then walks the list for those without runs. Both
// passes narrow by the same learner text as the summary. standingLines() takes the finished,
// sorted lists, while learnersWithClass() works from the summary and list alone.
void sortByName(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareLearnerNames(a, b) < 0; });
}

QString namesLine(const char* label, const QStringList& names)
{
    // Both values go in with one arg() call, so a name that itself holds "%1" is left as typed.
    return QStringLiteral("%1: %2").arg(QLatin1String(label), names.join(QStringLiteral(", ")));
}

} // namespace

ClassStanding classStanding(const ResultsStore& store, const ClassSummary& summary,
                            const ClassList* list, int thresholdPercent)
{
    const auto& learners = store.learners();
    const LearnerMatch matches(summary.filter.learnerText);
    const SharedChunks<LearnerActivity>& activity = summary.activity;
    // latestBefore is set only for runs before a From date, so without one this is false for
    // everyone.
    const auto stoppedNeedingHelp = [&](const LearnerActivity& of) {
        return of.runsInRange == 0 && of.latestBefore.isValid() &&
               belowThreshold(of.latestBeforeCorrect, thresholdPercent);
    };
    const bool withList = list != nullptr && !list->isEmpty();
    ClassStanding standing;
    // Sized before the early return, so an index of a store learner is valid on every path.
    standing.notOnList.assign(std::size_t(learners.size()), 0);
    // Without a list or a From date there is no one to name: a district's learners are not
    // looked at for nothing at every run.
    if (!withList && !summary.filter.from.isValid())
        return standing;
    const LearnerActivity none;
    // A learner beyond the summary's activity counts as having no runs in range and none before
    // it.
    const auto activityOf = [&](qsizetype learner) -> const LearnerActivity& {
        return learner < activity.size() ? activity[learner] : none;
    };
    for (qsizetype i = 0; i < learners.size(); ++i) {
        const Learner& learner = learners[i];
        const LearnerActivity& of = activityOf(i);
        if (!learner.named())
            continue;
        // Marked before the learner text is applied: being off the list does not depend on what
        // the filter shows.
        if (withList && !list->contains(learner.key))
            standing.notOnList[std::size_t(i)] = 1;
        if (!matches(learner.key))
            continue;
        if (stoppedNeedingHelp(of))
            standing.needsHelpNoRun.append(learner.latestName.simplified());
    }

    if (withList) {
        for (qsizetype i = 0; i < list->names().size(); ++i) {
            const QString& name = list->names()[i];
            const QString& key = list->keys()[i];
            if (!matches(key))
                continue;
            const int learner = store.findLearner(key);
            if (learner < 0) {
                standing.neverRan.append(name);
                continue;
            }
            const LearnerActivity& of = activityOf(learner);
            // The first pass has already named those who stopped while needing help, so they are
            // skipped here to keep each learner in one list.
            if (of.runsInRange == 0 && !stoppedNeedingHelp(of))
                standing.noRunInRange.append(name);
        }
    }
    sortByName(standing.neverRan);
    sortByName(standing.noRunInRange);
    sortByName(standing.needsHelpNoRun);
    return standing;
}

LearnerRows learnersWithClass(const ClassSummary& summary, const ClassList& list)
{
    LearnerRows learners = summary.learners;
    if (list.isEmpty())
        return learners;
    // Matched by key, not by name, so a list spelling that differs from the one in the file adds
    // no second row for a learner already shown.
    QSet<QString> shown;
    for (const LearnerSummary& learner : learners)
        shown.insert(learner.key);
    const LearnerMatch matches(summary.filter.learnerText);
    for (qsizetype i = 0; i < list.names().size(); ++i) {
        const QString& key = list.keys()[i];
        if (!shown.contains(key) && matches(key))
            learners.append(neverRanLearner(key, list.names()[i]));
    }
    return learners;
}

QStringList standingLines(const ClassStanding& standing)
{
    QStringList lines;
    if (!standing.neverRan.isEmpty())
        lines.append(namesLine("Never ran", standing.neverRan));
    if (!standing.noRunInRange.isEmpty())
        lines.append(namesLine("No run in these days", standing.noRunInRange));
    if (!standing.needsHelpNoRun.isEmpty())
        lines.append(namesLine("Needs help (no run in these days)", standing.needsHelpNoRun));
    return lines;
}

} // namespace summary
