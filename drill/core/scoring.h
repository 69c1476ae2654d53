// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"

#include <array>

namespace drill {

// The score of one run: slot results 1 (right) or 0 (wrong), and the three totals as
// the reports write them, single-precision numbers that hold whole numbers.
struct Score
{
    std::array<int, SlotCount> results{}; // slot n is results[n - 1]
    float asked = 0;
    float correct = 0;
    float wrong = 0;

    int result(int slot) const { return results.at(std::size_t(slot - 1)); }
};

// Each slot is right when its text, upper-cased and untrimmed, equals its key. Questions
// asked is the number of slots, not of answers given.
Score score(const RunState& run);

} // namespace drill
