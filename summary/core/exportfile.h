// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

class QAbstractItemModel;

namespace launcher {

// Writes `model` as CSV (csvText()) to `path`, replacing it whole or not at all. Returns
// why it could not, in plain words; empty when it could.
QString saveCsv(const QString& path, const QAbstractItemModel& model);
// Writes `bytes` to `path` in the same way (an export made elsewhere, such as the answers CSV).
QString saveBytes(const QString& path, const QByteArray& bytes);

} // namespace launcher
