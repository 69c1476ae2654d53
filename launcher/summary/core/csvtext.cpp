// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/csvtext.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace launcher {

namespace {

// Writes a table model as UTF-8 CSV, the header row first, each row ended by CRLF. Every header
// and cell passes through csvField(), which guards against formulas before it quotes.
QString csvField(QString text)
{
    // A spreadsheet may run text that starts like a formula, so an apostrophe goes in front;
    // numbers such as -0.25 stay as they are.
    if (!text.isEmpty() && QStringView(u"=+-@").contains(text.front())) {
        bool number = false;
        text.toDouble(&number);
        if (!number)
            text.prepend(u'\'');
    }
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r') ||
        text.contains(u'\n')) {
        // Inner quotes are doubled before the outer ones go on: 5", wide becomes "5"", wide".
        text.replace(u'"', QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

} // namespace

QByteArray csvText(const QAbstractItemModel& model)
{
    QString csv;
    const int columns = model.columnCount();
    QStringList fields;
    for (int column = 0; column < columns; ++column)
        fields.append(csvField(model.headerData(column, Qt::Horizontal).toString()));
    csv += fields.join(u',') + QStringLiteral("\r\n");
    for (int row = 0; row < model.rowCount(); ++row) {
        fields.clear();
        for (int column = 0; column < columns; ++column)
            fields.append(csvField(model.index(row, column).data().toString()));
        csv += fields.join(u',') + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

} // namespace launcher
