// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classsummary.h"
#include "summary/core/mixups.h"

#include <span>

namespace summary {

// The mix-ups of the store's runs `runs` (ascending indices: one learner's, as a learner's
// view lists them), in mixupBefore() order. Their wrong answers are taken from the store when
// it still keeps them (runs appended since it was read) and read back otherwise.
QList<Mixup> mixupsOfRuns(const ResultsStore& store, std::span<const int> runs,
                          const WrongAnswerReader& readBack);

} // namespace summary
