// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QColor;

namespace runtime {

// Draws a ring around the button or box that has the keyboard focus, in every window of the
// program: an outer band of two pixels that stands out from the screen behind the control
// and an inner band of one pixel that stands out from the control's own face. Each band is
// black or white, whichever contrasts more, so it reaches at least 4.5 : 1 on any colour.
// Call once, after the application object exists; later calls do nothing.
void showFocusRing();

// The WCAG contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace runtime
