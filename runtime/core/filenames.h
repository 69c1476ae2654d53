// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QString>

namespace runtime {

// A bare file name resolved in `folder` without regard to case, by one rule for every
// program of the suite whatever spelling it asks for: the only entry that matches; of
// several, the first in byte order of their names ("731.DAT" before "731.dat"); when none
// matches, the name as given (so it can be created).
QString resolveFileName(const QDir& folder, const QString& name);

} // namespace runtime
