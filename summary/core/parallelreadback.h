// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/resultsfollower.h"

#include <span>

namespace summary {

// ResultsFollower::readWrongAnswers() for many runs, in parts read side by side on the
// thread pool: `take` gets the same answers in the same order, on the calling thread, and
// nothing after the first run the file no longer holds. Few runs are read on the calling
// thread alone: below `minRunsPerPart` runs a part is not worth a thread.
void readWrongAnswersSideBySide(const ResultsFollower& follower, std::span<const int> runs,
                                const ResultsFollower::WrongAnswerTaker& take,
                                const ReadControl& control = {}, std::size_t minRunsPerPart = 4096);

} // namespace summary
