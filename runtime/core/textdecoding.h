// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

namespace runtime {

// One line's bytes (without its line end) as text: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252 (its five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D become
// the control characters of the same value). Nothing is dropped: NUL and other control
// characters and a byte-order mark stay in the text.
QString decodeLine(QByteArrayView line);

} // namespace runtime
