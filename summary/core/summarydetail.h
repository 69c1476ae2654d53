// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/core/discrimination.h"
#include "summary/core/runanswers.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace summary {

// The answer key's answer for a slot (1 to 54), in capitals as the checker compares.
QString rightAnswer(int slot);
// What the question's view says of slot 31, whose wrong answers the file writes without the
// blank before the slash ("Q31/User Answered Wrong= "); empty for every other slot.
QString slotFormNote(int slot);

// One learner's runs in a summary, for the learner's view.
struct LearnerDetail
{
    QString key;
    QString name;          // as the Learners table shows it
    std::vector<int> runs; // indices into the store's runs, in file order
    // How often each question was wrong in those runs; slot n at [n - 1].
    std::array<int, drill::SlotCount> missed{};
};

// The runs of the learner with `key` among those `summary` counts (none when they have none).
LearnerDetail learnerDetail(const ResultsStore& store, const ClassSummary& summary,
                            const QString& key);

// A question missed in some runs, for a list of the most missed.
struct MissedQuestion
{
    int slot = 0;
    int times = 0;
};
// The questions missed at least once, most missed first, then by slot; at most `count`.
QList<MissedQuestion> mostMissed(const LearnerDetail& detail, int count);

// One distinct answer to a question and how many runs gave it.
struct GivenAnswer
{
    QString text; // upper-cased; "(empty)" for an empty one
    bool right = false;
    int runs = 0;
};

// Who gave a wrong answer in their latest run.
struct LatestWrongAnswer
{
    QString learner; // as the Learners table names them
    QString answer;  // as GivenAnswer::text
};

// One question across the runs of a summary, for the question's view.
struct QuestionDetail
{
    int slot = 0;
    int runs = 0;                    // the runs counted
    QList<GivenAnswer> answers;      // the right one first, then the wrong ones most given first
    int otherWrong = 0;              // wrong answers past the store's bound on distinct answers
    QList<LatestWrongAnswer> latest; // by answer as listed above, then by name
    QString problem; // why `latest` could not be read from the file; empty when it was
};

// A learner's latest run that missed a question, to read back what they typed.
struct WrongRun
{
    RunIdentity run;
    QString learner; // as the Learners table names them
};

// The question's figures from the summary alone: all but `latest` and `problem`.
QuestionDetail questionAnswers(const ClassSummary& summary, int slot);
// The latest run of each learner that missed `slot`, in file order.
std::vector<WrongRun> latestWrongRuns(const ResultsStore& store, const ClassSummary& summary,
                                      int slot);
// Reads back from the entries in the file at `path` what `runs` typed into the detail's
// question, into its `latest` (or why they could not be read, into `problem`). Needs no
// store, so it may run on a worker; `stopped` tells it to give up.
void readLatestWrongAnswers(QuestionDetail& detail, const QString& path,
                            const std::vector<WrongRun>& runs,
                            const std::function<bool()>& stopped = {});
// All three at once.
QuestionDetail questionDetail(const ResultsStore& store, const ClassSummary& summary, int slot,
                              const QString& path);

} // namespace summary
