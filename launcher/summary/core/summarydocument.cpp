// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/summary/core/summarydocument.h"

#include "launcher/summary/core/csvtext.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QSaveFile>

namespace launcher {

QString htmlTable(const QAbstractItemModel& model)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (int column = 0; column < model.columnCount(); ++column)
        html += QStringLiteral("<th>%1</th>")
                    .arg(model.headerData(column, Qt::Horizontal).toString().toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int row = 0; row < model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            html += QStringLiteral("<td>%1</td>")
                        .arg(index.data(Qt::AccessibleTextRole).toString().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString summaryHtml(const QString& caption, const QString& summaryLine,
                    const QString& needsHelpLine, const QAbstractItemModel& learners,
                    const QAbstractItemModel& questions)
{
    return QStringLiteral("<h2>%1</h2><p><b>%2</b></p><p>%3</p>")
               .arg(caption.toHtmlEscaped(), summaryLine.toHtmlEscaped(),
                    needsHelpLine.toHtmlEscaped()) +
           QStringLiteral("<h3>Learners</h3>") + htmlTable(learners) +
           QStringLiteral("<h3>Questions</h3>") + htmlTable(questions);
}

QString saveCsv(const QString& path, const QAbstractItemModel& model)
{
    return saveBytes(path, csvText(model));
}

QString saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("The table could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

} // namespace launcher
