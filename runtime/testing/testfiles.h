// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace runtime {

// Files that tests set up and read back. Writing and appending return false on any
// failure, for the test to assert on.
bool writeFile(const QString& path, const QByteArray& bytes);
bool appendToFile(const QString& path, const QByteArray& bytes);
// Every byte of the file, or nothing when it cannot be read.
QByteArray contentOf(const QString& path);

} // namespace runtime
