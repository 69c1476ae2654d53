// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

namespace drill {

constexpr int SlotCount = 54;
// The longest learner name, in UTF-16 code units: the name prompt's text box takes no more
// (as many as a line edit takes unless told otherwise), and the class summary reads a name
// line of this length whole.
constexpr int MaxLearnerNameLength = 32767;

// The state of one run of the drill module, held in memory until the program ends:
// the learner name and the fifty-four answer slots, each exactly as typed.
struct RunState
{
    QString learnerName;
    std::array<QString, SlotCount> slots; // slot n is slots[n - 1]

    const QString& slot(int number) const { return slots.at(std::size_t(number - 1)); }
    void setSlot(int number, const QString& text) { slots.at(std::size_t(number - 1)) = text; }
};

} // namespace drill
