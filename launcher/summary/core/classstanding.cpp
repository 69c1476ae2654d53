// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/classstanding.h"

#include <algorithm>

namespace launcher {

namespace {

// Sorts learners into those who never ran, those with no run in the filter's days, and those whose
// last run before them was below the threshold. One pass over the runs fills an Activity per
// learner, at the learner's index in the store. A pass over the learners then marks who is off the
// class list and finds who needs help, and a pass over the list finds the rest. standingLines()
// turns the result into text.
struct Activity
{
    int runsInFile = 0;
    int runsInRange = 0;
    QDateTime latestBefore; // the latest run before From
    int latestBeforeCorrect = 0;
};

void sortByName(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareLearnerNames(a, b) < 0; });
}

QString namesLine(const char* label, const QStringList& names)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(label), names.join(QStringLiteral(", ")));
}

} // namespace

// Without a list, or with an empty one, neverRan, noRunInRange and the notOnList marks stay empty
// or zero; needsHelpNoRun is filled either way.
ClassStanding classStanding(const ResultsStore& store, const SummaryFilter& filter,
                            const ClassList* list, int thresholdPercent)
{
    const auto& learners = store.learners();
    const QString learnerText = ResultsStore::learnerKey(filter.learnerText);
    std::vector<Activity> activity(std::size_t(learners.size()));
    for (const RunRecord& run : store.runs()) {
        Activity& of = activity[std::size_t(run.learner)];
        ++of.runsInFile;
        const QDate day = run.completedAt.date();
        if (filter.from.isValid() && day < filter.from) {
            // Runs may come in any order; on equal times the one later in the store wins. With
            // From on the 10th, runs on the 8th and then the 3rd leave the 8th.
            if (!of.latestBefore.isValid() || run.completedAt >= of.latestBefore) {
                of.latestBefore = run.completedAt;
                of.latestBeforeCorrect = run.correct;
            }
        } else if (!filter.to.isValid() || day <= filter.to) {
            ++of.runsInRange;
        }
    }

    // Needs a valid From: without one latestBefore is never set, so nobody qualifies.
    const auto stoppedNeedingHelp = [&](const Activity& of) {
        return of.runsInRange == 0 && of.latestBefore.isValid() &&
               belowThreshold(of.latestBeforeCorrect, thresholdPercent);
    };
    const bool withList = list != nullptr && !list->isEmpty();
    ClassStanding standing;
    standing.notOnList.assign(activity.size(), 0);
    QHash<QString, int> learnerByKey;
    for (qsizetype i = 0; i < learners.size(); ++i) {
        const Learner& learner = learners[i];
        learnerByKey.insert(learner.key, int(i));
        const Activity& of = activity[std::size_t(i)];
        if (learner.key.isEmpty())
            continue;
        // Marked before the name filter is applied, so the marks don't depend on the search text.
        if (withList && !list->contains(learner.key))
            standing.notOnList[std::size_t(i)] = 1;
        if (!learner.key.contains(learnerText))
            continue;
        // simplified() turns line breaks inside a name into spaces, keeping the group on one line.
        if (stoppedNeedingHelp(of))
            standing.needsHelpNoRun.append(learner.latestName.simplified());
    }

    if (withList) {
        for (const QString& name : list->names()) {
            const QString key = ResultsStore::learnerKey(name);
            if (!key.contains(learnerText))
                continue;
            const auto found = learnerByKey.constFind(key);
            if (found == learnerByKey.constEnd()) {
                standing.neverRan.append(name);
                continue;
            }
            const Activity& of = activity[std::size_t(*found)];
            // Those who need help are already in needsHelpNoRun, so they are not named twice.
            if (of.runsInRange == 0 && !stoppedNeedingHelp(of))
                standing.noRunInRange.append(name);
        }
    }
    sortByName(standing.neverRan);
    sortByName(standing.noRunInRange);
    sortByName(standing.needsHelpNoRun);
    return standing;
}

// A group without names gives no line, so the result can be empty.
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

} // namespace launcher
