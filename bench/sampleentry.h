// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// One results entry as the drill module writes it, for the benchmarks' files: the
// learner "Renée <run>" with every answer right but slot 2, "café".
QByteArray sampleEntry(int run);

// Writes a file of `size` bytes at `path` that repeats `unit` (the last one cut short
// where the size ends), for the benchmarks' files that are no results files.
bool writeRepeated(const QString& path, qint64 size, const QByteArray& unit);
