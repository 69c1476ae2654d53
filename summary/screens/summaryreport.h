// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextCursor>

class QAbstractItemModel;
class QTextDocument;

namespace summary {

// Typesets a class summary's printout in a document: a header naming the module, the
// folder and the print date, then paragraphs, tables and pictures in the order added.
// Tables repeat their header row at the top of every page they run onto; their columns
// share the page by the length of their texts, so a sentence column takes the room.
class SummaryReport
{
public:
    // `title` is the document's title (the print queue shows it) and its first heading.
    SummaryReport(QTextDocument& document, const QString& title);

    // "Module: …", "Folder: …", "Printed: …" under the title.
    void addHeader(const QString& module, const QString& folder, const QDateTime& printedAt);
    void addHeading(const QString& text);
    // Each line a paragraph of its own; bold for the summary's top line.
    void addLines(const QStringList& lines, bool bold = false);
    // The model's header and rows as shown (display texts), filtered and sorted as it is.
    void addTable(const QAbstractItemModel& model);
    // A table of texts: `header` and then `rows`, each as long as the header.
    void addTable(const QStringList& header, const QList<QStringList>& rows);
    // A picture (a chart), `width` points wide on the page, keeping its shape.
    void addPicture(const QString& name, const QImage& image, qreal width);

private:
    QTextDocument& m_document;
    QTextCursor m_cursor;
    int m_pictures = 0;
};

} // namespace summary
