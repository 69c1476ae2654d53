// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace drill {

// The four messages of one answer box. On a drill with several boxes each carries the
// box's marker: "(n) " in front of the praise, reveal and wrong-answer texts, and "(n)"
// after "You must attempt to answer the question" in the empty-box text.
struct CheckTexts
{
    QString praise;
    QString reveal;
    QString empty;
    QString wrong;
};

// The messages of the box that fills `slot` (1 to 54); throws std::out_of_range outside.
CheckTexts checkTexts(int slot);

} // namespace drill
