// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

class QAbstractItemModel;

namespace summary {

// A table as RFC 4180 CSV in UTF-8: its header row, then every row as the model has it
// (filtered and sorted), the texts the table shows (or a cell's CsvTextRole where it has one), each
// record ending in CR LF. Fields holding a comma, a double quote, CR or LF are quoted, with quotes
// doubled.
//
// A text from the results file can be anything a learner typed: one that starts with
// =, +, - or @ (and is not a number) would be taken for a formula by a spreadsheet, so
// it gets a leading apostrophe, which spreadsheets show as plain text.
// A cell's text for a spreadsheet where it differs from the one shown (a score shown in per
// cent is exported as its count of right answers).
constexpr int CsvTextRole = Qt::UserRole + 16;

QByteArray csvText(const QAbstractItemModel& model);

// Several tables in one file, one under the other as a spreadsheet shows them: each part's
// lines (a record of one field each), then its table as above, an empty record between parts.
struct CsvPart
{
    QStringList lines;
    const QAbstractItemModel* table = nullptr; // none: the lines alone
};
QByteArray csvText(const QList<CsvPart>& parts);

// One record of such a table: its fields quoted and guarded as above, then CR LF.
QString csvRecord(const QStringList& fields);

} // namespace summary
