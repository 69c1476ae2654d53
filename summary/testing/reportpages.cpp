// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/testing/reportpages.h"

#include "runtime/forms/printpages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <map>

// Lays a document out on paper pages and measures what came of it: how tables break over pages,
// wrap and fit, and which pictures the text holds. The paper is made on the first request for an
// orientation and resolution, then shared by later calls. Page numbers are worked out from
// positions in the layout divided by the document's page height, so paginate comes before the page
// measurements.
void paginate(QTextDocument& document, QPageLayout::Orientation orientation, int resolution)
{
    // The layout keeps drawing on its paper: one for each kind, kept to the end and never
    // destroyed (the papers stay reachable, so no leak is reported).
    static auto* papers = new std::map<std::pair<int, int>, runtime::PaperPages*>;
    runtime::PaperPages*& paper = (*papers)[{int(orientation), resolution}];
    if (!paper)
        paper = new runtime::PaperPages(orientation, resolution);
    runtime::layOutPages(document, paper->device());
}

// Looks only at direct children of the root frame, so a table nested in another table's cell is
// not listed.
QList<QTextTable*> tablesIn(const QTextDocument& document)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    }
    return tables;
}

int pagesOf(QTextDocument& document, QTextTable& table)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const qreal pageHeight = document.pageSize().height();
    // Pages count from 0 down one continuous layout. With a page height of 1000, a first row at
    // 900 is on page 0 and a last row at 2100 on page 2, which makes 3 pages.
    const auto pageOfRow = [&](int row) {
        return int(
            layout->blockBoundingRect(table.cellAt(row, 0).firstCursorPosition().block()).top() /
            pageHeight);
    };
    return pageOfRow(table.rows() - 1) - pageOfRow(0) + 1;
}

// Counts the later pages whose first body row leaves room above it for the header. The header's
// height is taken from the first block of its first cell.
int pagesStartingBelowHeader(QTextDocument& document, QTextTable& table)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const qreal pageHeight = document.pageSize().height();
    const QRectF headerCell =
        layout->blockBoundingRect(table.cellAt(0, 0).firstCursorPosition().block());
    const qreal headerHeight = headerCell.height();
    // The top of the first body row on each page the table runs onto.
    std::map<int, qreal> firstRowTop;
    for (int row = table.format().headerRowCount(); row < table.rows(); ++row) {
        const QRectF cell =
            layout->blockBoundingRect(table.cellAt(row, 0).firstCursorPosition().block());
        const int page = int(cell.top() / pageHeight);
        // Rows run downwards, so the first one met on a page is its topmost; later ones must not
        // overwrite it.
        if (!firstRowTop.contains(page))
            firstRowTop[page] = cell.top() - page * pageHeight;
    }
    const int firstPage = int(headerCell.top() / pageHeight);
    int pages = 0;
    for (const auto& [page, top] : firstRowTop) {
        // The page with the header itself is left out. With a margin of 40 and a header 20 high, a
        // row 65 below the page's top counts and one at 45 does not.
        if (page > firstPage && top >= document.documentMargin() + headerHeight)
            ++pages;
    }
    return pages;
}

// Adds up the wrapped lines of the cell's blocks: paragraphs of 2 lines and 1 line give 3. A block
// not yet laid out would add none, hence the full layout first.
int linesOf(QTextDocument& document, QTextTable& table, int row, int column)
{
    document.documentLayout()->documentSize(); // laid out whole
    int lines = 0;
    const QTextTableCell cell = table.cellAt(row, column);
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        lines += it.currentBlock().layout()->lineCount();
    return lines;
}

bool fitsPageWidth(QTextDocument& document, QTextTable& table)
{
    // Allows one unit over: on a page 800 wide, a table of 800.6 fits and one of 801.5 does not.
    return document.documentLayout()->frameBoundingRect(&table).width() <=
           document.pageSize().width() + 1;
}

QList<QImage> picturesIn(const QTextDocument& document)
{
    QList<QImage> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // A table's marks are pictures too, set in its text; they are not the page's.
            if (!format.isImageFormat() ||
                format.toImageFormat().name().startsWith(QLatin1String("summary-mark:")))
                continue;
            // A resource that yields no image still adds a null QImage, so the list keeps its
            // place for that picture.
            pictures.append(
                document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                    .value<QImage>());
        }
    }
    return pictures;
}
