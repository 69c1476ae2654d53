// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace runtime {

// Where StartProgram looks for a program named by a bare file name: the calling
// program's own folder first, then each absolute folder of PATH. The current directory
// is never searched (nor relative or empty PATH entries, which mean it), so a program
// left in a learner's working folder is not run. A name ending in ".exe" (any case) also
// finds the program of the same name without it. Names with a folder part are refused.
// Returns the absolute path of an executable file, or an empty string.
QString findProgram(const QString& fileName, const QString& ownFolder, const QString& pathVariable);

} // namespace runtime
