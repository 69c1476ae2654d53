// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

class QAbstractItemModel;

namespace launcher {

// A table as HTML for printing: its header row, then every row as the model has it
// (filtered and sorted), with the texts a screen reader is given for its cells.
QString htmlTable(const QAbstractItemModel& model);

// The printed class summary: the caption, the summary line, the needs-help line, and the
// Learners and Questions tables.
QString summaryHtml(const QString& caption, const QString& summaryLine,
                    const QString& needsHelpLine, const QAbstractItemModel& learners,
                    const QAbstractItemModel& questions);

// Writes `model` as CSV (csvText()) to `path`, replacing it whole or not at all. Returns
// why it could not, in plain words; empty when it could.
QString saveCsv(const QString& path, const QAbstractItemModel& model);
// Writes `bytes` to `path` in the same way (an export made elsewhere, such as the answers CSV).
QString saveBytes(const QString& path, const QByteArray& bytes);

} // namespace launcher
