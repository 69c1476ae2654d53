// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/printpages.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace runtime {

namespace {

// A row of a table as laid out: where its text starts and ends.
struct RowText
{
    qreal top = 0;
    qreal bottom = 0;
    qreal height = 0;    // of its tallest cell's lines
    qreal firstLine = 0; // the height of its cells' lowest first line
};

// Where a line of `block` stands in the document. A line that Qt moves onto the next page
// leaves its block's bounding rectangle where the block starts; the line's own place (from
// the top of the frame the block is in) tells.
QRectF lineRect(QAbstractTextDocumentLayout& layout, const QTextBlock& block, int line)
{
    const QTextLine text = block.layout()->lineAt(line);
    const QRectF rect = layout.blockBoundingRect(block);
    const qreal frameTop = rect.top() - block.layout()->position().y();
    return QRectF(rect.left(), frameTop + text.y(), rect.width(), text.height());
}

RowText rowText(QAbstractTextDocumentLayout& layout, QTextTable& table, int row)
{
    RowText text;
    bool first = true;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row || cell.column() != column)
            continue; // spanned from another cell
        qreal height = 0;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            const QTextBlock block = it.currentBlock();
            if (!block.isValid())
                continue;
            layout.blockBoundingRect(block); // laid out
            for (int line = 0; line < block.layout()->lineCount(); ++line) {
                const QRectF rect = lineRect(layout, block, line);
                if (height == 0)
                    text.firstLine = text.firstLine == 0 ? rect.height()
                                                         : std::min(text.firstLine, rect.height());
                height += rect.height();
                text.top = first ? rect.top() : std::min(text.top, rect.top());
                text.bottom = first ? rect.bottom() : std::max(text.bottom, rect.bottom());
                first = false;
            }
        }
        text.height = std::max(text.height, height);
    }
    return text;
}

int pageAt(qreal y, qreal pageHeight)
{
    return int(std::floor(y / pageHeight));
}

// How many device pixels a length of the document's own (a padding, a border) comes to: the
// layout scales them from the screen's density to the device's, as Qt's default density is.
qreal deviceScale(const QPaintDevice& device)
{
    qreal screenDpi = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        screenDpi = 96;
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        screenDpi = std::round(screen->logicalDotsPerInchY());
    return device.logicalDpiY() / screenDpi;
}

// Lengthens the row above each row that would run across a page's foot, until none does.
// Qt lays a row's cells out line by line and moves only the lines that do not fit onto the
// next page (a cell's line taller than its neighbours', with a mark in it, can go while they
// stay); a row none of whose cells' first lines fits goes to the next page whole, and the
// row above it then reaches down to the foot. So the row above is lengthened by its bottom
// padding until the row's first lines stand half across the foot: more would push the row
// above's own last lines over it, as a cell's padding takes its room from its text.
void keepRowsWhole(QTextDocument& document, QTextTable& table, qreal scale)
{
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const qreal pageHeight = document.pageSize().height();
    const int headerRows = table.format().headerRowCount();
    const qreal headerHeight =
        headerRows > 0 ? rowText(layout, table, 0).bottom - rowText(layout, table, 0).top : 0;
    int row = headerRows;
    int triesOfRow = 0;
    qreal lastTop = 0;
    qreal lastRoom = 0;
    while (row < table.rows()) {
        const RowText text = rowText(layout, table, row);
        const int page = pageAt(text.top + 0.5, pageHeight);
        const bool split = page != pageAt(text.bottom - 0.5, pageHeight);
        // A row taller than a page parts wherever it is.
        if (!split || text.height + headerHeight > pageHeight * 0.9 || triesOfRow > 5) {
            ++row;
            triesOfRow = 0;
            continue;
        }
        // Where the room given did not move the row far enough, the layout's own scale is
        // taken from how far it did move it.
        if (triesOfRow > 0 && lastRoom > 0 && text.top > lastTop)
            scale = (text.top - lastTop) / lastRoom;
        ++triesOfRow;
        const qreal room = ((page + 1) * pageHeight - text.firstLine / 2 - text.top) / scale;
        lastTop = text.top;
        lastRoom = room;
        if (row == headerRows) {
            // Its header row goes with it: the table starts on the next page.
            QTextTableFormat format = table.format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table.setFormat(format);
            lastRoom = 0;
            continue;
        }
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell above = table.cellAt(row - 1, column);
            if (above.row() + above.rowSpan() - 1 != row - 1 || above.column() != column)
                continue;
            QTextTableCellFormat format = above.format().toTableCellFormat();
            const qreal padding = format.hasProperty(QTextFormat::TableCellBottomPadding)
                                      ? format.bottomPadding()
                                      : table.format().cellPadding();
            format.setBottomPadding(padding + room);
            above.setFormat(format);
        }
    }
}

void paintPage(QPainter& painter, const QTextDocument& document, int page, qreal margin,
               const QString& footer)
{
    const QSizeF size = document.pageSize();
    painter.save();
    painter.translate(margin, margin - page * size.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * size.height(), size.width(), size.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();

    QFont font = document.defaultFont();
    font.setPointSizeF(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF foot(margin, margin + size.height(), size.width(), margin / 2);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, footer);
}

} // namespace

void layOutPages(QTextDocument& document, QPagedPaintDevice& device)
{
    const int dpi = device.logicalDpiY();
    const QSizeF paper = device.pageLayout().fullRectPixels(dpi).size();
    const qreal margin = PrintedPageMargin / 25.4 * dpi;
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(paper.width() - 2 * margin, paper.height() - 2 * margin));
    const qreal scale = deviceScale(device);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            keepRowsWhole(document, *table, scale);
    }
}

bool paintSections(QPrinter& printer, const QList<PrintSection>& sections)
{
    printer.setFullPage(true);
    std::vector<std::unique_ptr<QTextDocument>> documents;
    int pages = 0;
    for (const PrintSection& section : sections) {
        printer.setPageOrientation(section.orientation);
        documents.emplace_back(section.document->clone());
        layOutPages(*documents.back(), printer);
        pages += documents.back()->pageCount();
    }
    if (sections.isEmpty())
        return true;
    printer.setPageOrientation(sections.front().orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal margin = PrintedPageMargin / 25.4 * printer.logicalDpiY();
    int number = 0;
    for (std::size_t section = 0; section < documents.size(); ++section) {
        const QTextDocument& document = *documents[section];
        for (int page = 0; page < document.pageCount(); ++page) {
            if (number > 0) {
                // A page's layout can change between pages (PDF and CUPS output).
                if (page == 0)
                    printer.setPageOrientation(sections[qsizetype(section)].orientation);
                if (!printer.newPage())
                    return false;
            }
            ++number;
            paintPage(painter, document, page, margin,
                      QStringLiteral("Page %1 of %2").arg(number).arg(pages));
        }
    }
    return painter.end() && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

PaperPages::PaperPages(QPageLayout::Orientation orientation, int resolution) : m_writer(&m_nowhere)
{
    m_writer.setResolution(resolution);
    m_writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter));
}

} // namespace runtime
