// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/parallelreadback.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <thread>

namespace summary {

namespace {

struct ReadBackPart
{
    std::span<const int> runs;
    std::vector<WrongAnswer> answers; // in the order read
    std::size_t expected = 0;         // the runs' wrong answers, as the store counts them
};

} // namespace

void readWrongAnswersSideBySide(const ResultsFollower& follower, std::span<const int> runs,
                                const ResultsFollower::WrongAnswerTaker& take,
                                const ReadControl& control, std::size_t minRunsPerPart)
{
    const std::size_t parts =
        std::min<std::size_t>(std::size_t(std::max(1, QThread::idealThreadCount())),
                              runs.size() / std::max<std::size_t>(1, minRunsPerPart));
    if (parts < 2) {
        follower.readWrongAnswers(runs, take, control);
        return;
    }
    const auto& records = follower.store().runs();
    std::vector<ReadBackPart> read(parts);
    const std::size_t step = (runs.size() + parts - 1) / parts;
    for (std::size_t i = 0; i < parts; ++i) {
        ReadBackPart& part = read[i];
        const std::size_t begin = std::min(runs.size(), i * step);
        part.runs = runs.subspan(begin, std::min(step, runs.size() - begin));
        for (const int run : part.runs)
            part.expected += std::size_t(records[std::size_t(run)].wrong);
        part.answers.reserve(part.expected);
    }
    // A thread of its own for each part, as the first read's parts have; what one of them
    // throws is thrown here once all have ended.
    std::vector<std::exception_ptr> failures(parts);
    std::vector<std::thread> running;
    running.reserve(parts);
    for (std::size_t i = 0; i < parts; ++i) {
        running.emplace_back([&follower, &control, &part = read[i], &failure = failures[i]] {
            try {
                follower.readWrongAnswers(
                    part.runs,
                    [&part](int, int slot, quint32 answer) {
                        part.answers.push_back({quint8(slot), answer});
                    },
                    control);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    // Each part's answers stand run by run, each run's as many as the store counted.
    for (ReadBackPart& part : read) {
        std::size_t at = 0;
        for (const int run : part.runs) {
            const auto wrong = std::size_t(records[std::size_t(run)].wrong);
            if (at + wrong > part.answers.size())
                return; // the file no longer holds this run: nothing after it counts
            for (std::size_t i = at; i < at + wrong; ++i)
                take(run, part.answers[i].slot, part.answers[i].answer);
            at += wrong;
        }
        part.answers = {};
    }
}

} // namespace summary
