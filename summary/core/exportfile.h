// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

class QAbstractItemModel;

namespace summary {

// Writes `bytes` to `path`, replacing it whole or not at all. A `path` that is a symbolic
// link is refused: a pupil could plant one in the class folder to have the teacher's program
// overwrite a file elsewhere. Throws runtime::FileError naming the file and why.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Writes `model` as CSV (csvText()) to `path` by writeWholeFile(). Returns why it could not,
// in plain words; empty when it could.
QString saveCsv(const QString& path, const QAbstractItemModel& model);
// Writes `bytes` to `path` in the same way (an export made elsewhere, such as the answers CSV).
QString saveBytes(const QString& path, const QByteArray& bytes);

} // namespace summary
