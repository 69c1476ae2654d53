// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/printpages.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextFormat>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QTextDocument;
class QTextTable;

namespace summary {

// Under this role a cell that carries a mark (its Qt::DecorationRole icon) gives the words the
// mark stands for: a printed table marks the cell with the icon and a note number, and gives
// the words under the table.
constexpr int PrintedNoteRole = Qt::UserRole + 20;

// Typesets a class summary's printout: a header naming the module, the folder and the print
// date, then paragraphs, tables and pictures in the order added, on portrait pages, and a wide
// table on landscape pages of its own where it needs them.
//
// A table's columns take the width of their content: headers, numbers and other short texts
// stand on one line, and only the long texts (a sentence, a list of answers) wrap, word by
// word, in their own column. A table repeats its header row at the top of every page it runs
// onto, and no row parts across a page break (runtime::layOutPages()).
class SummaryReport
{
public:
    // `title` is the document's title (the print queue shows it) and its first heading.
    SummaryReport(QTextDocument& document, const QString& title);
    ~SummaryReport();

    // "Module: …", "Folder: …", "Printed: …" under the title.
    void addHeader(const QString& module, const QString& folder, const QDateTime& printedAt);
    void addHeading(const QString& text);
    // Each line a paragraph of its own; bold for the summary's top line.
    void addLines(const QStringList& lines, bool bold = false);
    // The model's header and rows as shown (display texts), filtered and sorted as it is, with
    // the marks of its cells (PrintedNoteRole) and their notes under it.
    void addTable(const QAbstractItemModel& model);
    // A table of texts: `header` and then `rows`, each as long as the header.
    void addTable(const QStringList& header, const QList<QStringList>& rows);
    // The model's table under `heading`, as addTable(); on landscape pages of its own when on a
    // portrait page it would be wider than the page or its long texts would stand in narrow
    // columns. What is added after it goes on portrait pages again.
    void addWideTable(const QString& heading, const QAbstractItemModel& model);
    // A picture (a chart), `width` points wide on the page, keeping its shape.
    void addPicture(const QString& name, const QImage& image, qreal width);

    // The printout's parts, in order: the document given first, then one for each change of
    // orientation.
    QList<runtime::PrintSection> sections() const;

private:
    // Before what is added next: a portrait section again after a landscape table.
    void prepare();
    // A new document for what follows, on pages of `orientation`.
    void startSection(QPageLayout::Orientation orientation);
    // The cursor in a new block of these formats (the first block of a fresh document).
    QTextCursor& nextBlock(const QTextBlockFormat& block, const QTextCharFormat& text);

    QTextDocument& m_document;
    QTextDocument* m_current;
    std::vector<std::unique_ptr<QTextDocument>> m_more;
    QList<runtime::PrintSection> m_sections;
    QTextCursor m_cursor;
    bool m_fresh = false;          // the current document is empty: its first block is used
    bool m_backToPortrait = false; // after a landscape table
    int m_pictures = 0;
};

} // namespace summary
