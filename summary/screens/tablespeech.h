// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractItemView;

namespace summary {

// Has `table` (or list) tell a screen reader of its current cell each time it takes the focus,
// so that the row the arrow keys start from is said. Qt tells of the cell first (as the table makes
// its first cell current on taking the focus, or of one made current before), then of the
// table, and the reader then says only the table: its first row would go unheard, Down
// taking the teacher on to the second.
void sayCurrentCellOnFocus(QAbstractItemView* table);

} // namespace summary
