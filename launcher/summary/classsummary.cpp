/*
 * Turns the stored runs of a results file into the figures of the class summary and into the short
 * texts that show them. summarize() does the main work: it makes one pass over the runs that match
 * the filter, tallying by learner and by question, and then turns the tallies into averages,
 * percentages and the most frequent wrong answers. The remaining functions work on that result or
 * on single values and keep no tallies of their own. Learners, runs and answers are referred to by
 * index into the store, so the tallies make sense only together with the store they came from.
 */
#include "launcher/summary/classsummary.h"

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"

#include <QCollator>

#include <algorithm>

namespace launcher {

namespace {

const QString NoName = QStringLiteral("(no name)");
const QString EmptyAnswer = QStringLiteral("(empty)");

// The box number counts from 1 and questionFor() takes an index from 0, so box 1 asks for question
// 0. Runs of spaces and line breaks become single spaces, which makes the question fit on one
// line.
QString questionSentence(int slot)
{
    const drill::AnswerSlot& answer = drill::answerSlot(slot);
    return drill::questionFor(drill::catalogueEntry(answer.drill), std::size_t(answer.box - 1))
        .simplified();
}

// Running figures for one learner. "latest" is the score of the run at "last", so the two must
// change together; "total" is the sum of correct answers from which the average is taken.
struct LearnerTally
{
    int runs = 0;
    int latest = 0;
    int best = 0;
    qint64 total = 0;
    QDateTime first;
    QDateTime last;
};

} // namespace

ClassSummary summarize(const ResultsStore& store, const SummaryFilter& filter)
{
    ClassSummary summary;
    const QString learnerText = ResultsStore::learnerKey(filter.learnerText);
    std::vector<char> learnerCounted(std::size_t(store.learners().size()));
    // The learner filter is decided once for each learner instead of once for each run. Both sides
    // are keys made by the store, so they compare in the same form, and a part of a key is enough
    // to match.
    for (qsizetype i = 0; i < store.learners().size(); ++i)
        learnerCounted[std::size_t(i)] = store.learners()[i].key.contains(learnerText);

    std::vector<LearnerTally> tallies(learnerCounted.size());
    std::vector<int> learnerOrder;
    std::array<std::vector<int>, drill::SlotCount> answerCounts;
    std::array<int, drill::SlotCount> wrongCounts{};

    const auto& runs = store.runs();
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const RunRecord& run = runs[index];
        if (!learnerCounted[std::size_t(run.learner)])
            continue;
        const QDate day = run.completedAt.date();
        // Both days are included, and an invalid date leaves that end open.
        if ((filter.from.isValid() && day < filter.from) ||
            (filter.to.isValid() && day > filter.to))
            continue;

        summary.runs.push_back(int(index));
        if (!summary.firstRun.isValid() || run.completedAt < summary.firstRun)
            summary.firstRun = run.completedAt;
        if (!summary.lastRun.isValid() || run.completedAt > summary.lastRun)
            summary.lastRun = run.completedAt;

        LearnerTally& tally = tallies[std::size_t(run.learner)];
        if (tally.runs == 0)
            learnerOrder.push_back(run.learner);
        ++tally.runs;
        tally.total += run.correct;
        tally.best = std::max(tally.best, int(run.correct));
        if (!tally.first.isValid() || run.completedAt < tally.first)
            tally.first = run.completedAt;
        // With >= the later of two runs in the store's order wins when their times are equal:
        // scores 20 and then 25 at the same time give 25 as the latest.
        if (!tally.last.isValid() || run.completedAt >= tally.last) {
            tally.last = run.completedAt;
            tally.latest = run.correct;
        }

        const auto& wrongAnswers = store.wrongAnswers();
        // A run's wrong answers lie side by side in the store: with firstWrongAnswer 10 and wrong
        // 3 they are entries 10, 11 and 12.
        for (quint32 i = run.firstWrongAnswer; i < run.firstWrongAnswer + quint32(run.wrong); ++i) {
            const WrongAnswer& wrong = wrongAnswers[i];
            ++wrongCounts[wrong.slot - 1];
            // Such an answer has already counted towards the question's wrong total, but it has no
            // text of its own to list. It must be skipped before the lines below, which use the
            // answer as an index.
            if (wrong.answer == ResultsStore::OtherAnswer)
                continue;
            auto& counts = answerCounts[wrong.slot - 1];
            if (counts.size() <= wrong.answer)
                counts.resize(wrong.answer + 1);
            ++counts[wrong.answer];
        }
    }
    summary.runCount = int(summary.runs.size());

    // Learners appear in the order of their first matching run. A learner gets into this list only
    // with a counted run, so the division for the average never meets zero.
    for (int learner : learnerOrder) {
        const LearnerTally& tally = tallies[std::size_t(learner)];
        const QString& name = store.learners()[learner].latestName;
        summary.learners.append({.name = name.trimmed().isEmpty() ? NoName : name,
                                 .runs = tally.runs,
                                 .latest = tally.latest,
                                 .best = tally.best,
                                 .average = double(tally.total) / tally.runs,
                                 .firstRun = tally.first,
                                 .lastRun = tally.last});
    }

    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        QuestionSummary& question = summary.questions[std::size_t(slot - 1)];
        question.slot = slot;
        question.drill = drill::answerSlot(slot).drill;
        question.sentence = questionSentence(slot);
        question.wrong = wrongCounts[std::size_t(slot - 1)];
        // 3 wrong in 12 runs give 25 percent; without runs the share is 0 and nothing is divided.
        question.wrongPercent =
            summary.runCount == 0 ? 0 : 100.0 * question.wrong / summary.runCount;

        QList<CommonAnswer> answers;
        const auto& counts = answerCounts[std::size_t(slot - 1)];
        for (std::size_t answer = 0; answer < counts.size(); ++answer) {
            if (counts[answer] == 0)
                continue;
            const QString& text = store.answerText(slot, quint32(answer));
            answers.append({text.isEmpty() ? EmptyAnswer : text, counts[answer]});
        }
        // The most frequent answer comes first, and equal counts go by text, which keeps the order
        // the same from one call to the next.
        const auto byCountThenText = [](const CommonAnswer& a, const CommonAnswer& b) {
            return a.count != b.count ? a.count > b.count : a.text < b.text;
        };
        // At most three answers are kept, so only those are put in order; the rest are cut off
        // unsorted.
        const qsizetype kept = std::min<qsizetype>(3, answers.size());
        std::partial_sort(answers.begin(), answers.begin() + kept, answers.end(), byCountThenText);
        answers.resize(kept);
        question.commonWrong = answers;
    }
    return summary;
}

// Both sides are multiplied out, so no rounding comes in. If there were 40 slots and the threshold
// were 70, then 27 correct would need help (2700 < 2800) and 28 would not.
bool needsHelp(const LearnerSummary& learner, int thresholdPercent)
{
    return learner.latest * 100 < thresholdPercent * drill::SlotCount;
}

std::array<int, 10> latestScoreBands(const ClassSummary& summary)
{
    std::array<int, 10> bands{};
    for (const LearnerSummary& learner : summary.learners)
        ++bands[std::size_t(std::min(9, learner.latest * 10 / drill::SlotCount))];
    return bands;
}

QString bandText(int band)
{
    // Band 0 reads "0–9 %"; the last one reads "90–100 %", because it also takes the full score.
    return QStringLiteral("%1\u2013%2 %").arg(band * 10).arg(band == 9 ? 100 : band * 10 + 9);
}

int compareLearnerNames(const QString& a, const QString& b)
{
    // Set up once for each thread and then reused, as sorting compares names many times. In
    // numeric mode "Learner 9" comes before "Learner 10", and case makes no difference.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a.simplified(), b.simplified());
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

QString summaryLine(const ClassSummary& summary, int unreadableEntries)
{
    QString line = QStringLiteral("%1 %2 by %3 %4")
                       .arg(summary.runCount)
                       .arg(summary.runCount == 1 ? QStringLiteral("run") : QStringLiteral("runs"))
                       .arg(summary.learners.size())
                       .arg(summary.learners.size() == 1 ? QStringLiteral("learner")
                                                         : QStringLiteral("learners"));
    // Without runs both dates are invalid, so the line ends after the counts: "0 runs by 0
    // learners".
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

} // namespace launcher
