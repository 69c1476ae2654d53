// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/csvtext.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace summary {

namespace {

// Writes tables and loose lines as CSV text in UTF-8. Each field passes through csvField() and
// each record through csvRecord(), which ends it with CR LF; the csvText() overloads build on
// these for one model or a series of parts.
QString csvField(QString text)
{
    // Spreadsheets take these first characters for a formula, so an apostrophe marks the field as
    // text. "-5" reads as a number and stays; "=1+2" becomes "'=1+2".
    if (!text.isEmpty() && QStringView(u"=+-@").contains(text.front())) {
        bool number = false;
        text.toDouble(&number);
        if (!number)
            text.prepend(u'\'');
    }
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r') ||
        text.contains(u'\n')) {
        // Inner quotes are doubled before the outer ones are added, so only the inner ones are.
        text.replace(u'"', QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

} // namespace

QString csvRecord(const QStringList& fields)
{
    QStringList guarded;
    guarded.reserve(fields.size());
    for (const QString& field : fields)
        guarded.append(csvField(field));
    return guarded.join(u',') + QStringLiteral("\r\n");
}

QByteArray csvText(const QAbstractItemModel& model)
{
    QString csv;
    const int columns = model.columnCount();
    QStringList fields;
    for (int column = 0; column < columns; ++column)
        fields.append(model.headerData(column, Qt::Horizontal).toString());
    csv += csvRecord(fields);
    for (int row = 0; row < model.rowCount(); ++row) {
        fields.clear();
        for (int column = 0; column < columns; ++column) {
            const QModelIndex cell = model.index(row, column);
            const QVariant csv = cell.data(CsvTextRole);
            // CsvTextRole wins where the model offers it; otherwise the displayed text is written.
            fields.append(csv.isValid() ? csv.toString() : cell.data().toString());
        }
        csv += csvRecord(fields);
    }
    return csv.toUtf8();
}

QByteArray csvText(const QList<CsvPart>& parts)
{
    QByteArray csv;
    for (const CsvPart& part : parts) {
        // A blank line parts the blocks, but never opens the file.
        if (!csv.isEmpty())
            csv += "\r\n";
        for (const QString& line : part.lines)
            csv += csvRecord({line}).toUtf8();
        if (part.table)
            csv += csvText(*part.table);
    }
    return csv;
}

} // namespace summary
