// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QThreadPool;

namespace runtime {

// The threads for calls that may block on a share: open, read, stat, lock, listing a folder.
// A share whose server stops answering holds such a call until it answers again, however
// long. So the screen thread never makes one, and never waits for one of these threads; and
// the program never waits for them at its end either (as it would for Qt's global pool): it
// ends at once, and a stuck thread ends with it. There is room for many stuck calls beside
// those that go on.
QThreadPool& shareWorkers();

} // namespace runtime
