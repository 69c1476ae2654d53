// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summaryreport.h"

#include "summary/core/classsummary.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QIcon>
#include <QMap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace summary {

namespace {

// A column whose texts are none longer than this (in characters) stands on one line, as do
// all headers; a column with a longer text wraps it, word by word.
constexpr int OneLineAtMost = 20;
// On a portrait page, a table whose long texts would wrap onto more lines than this goes on
// landscape pages.
constexpr int ReadableLines = 3;
constexpr qreal CellPoints = 9;
constexpr qreal CellPadding = 3;
constexpr qreal CellBorder = 0.5;
constexpr qreal NotePoints = 8.5;
// A cell's mark, in the document's lengths: as tall as its text.
constexpr qreal MarkSize = 9;

QTextCharFormat headingFormat(qreal size)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(size);
    return format;
}

QTextCharFormat textFormat(qreal size, bool bold = false)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// A per cent stays with its number on one line: "87 %".
QString keptTogether(QString text)
{
    return text.replace(QStringLiteral(" %"), QStringLiteral("\u00a0%"));
}

struct Cell
{
    QString text;
    QString note; // the words its mark stands for, or empty
    QImage mark;  // may be null beside a note
};

struct Table
{
    QStringList header;
    QList<QList<Cell>> rows;
    QList<Qt::Alignment> alignments;
};

Table tableOf(const QAbstractItemModel& model)
{
    Table table;
    for (int column = 0; column < model.columnCount(); ++column) {
        table.header.append(model.headerData(column, Qt::Horizontal).toString());
        const QVariant alignment =
            model.rowCount() > 0 ? model.index(0, column).data(Qt::TextAlignmentRole) : QVariant();
        table.alignments.append(alignment.isValid()
                                    ? Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask
                                    : Qt::AlignLeft);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QList<Cell> cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            Cell cell{index.data().toString(), index.data(PrintedNoteRole).toString(), {}};
            if (!cell.note.isEmpty()) {
                const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
                if (!icon.isNull())
                    cell.mark = icon.pixmap(48, 48).toImage();
            }
            cells.append(cell);
        }
        table.rows.append(cells);
    }
    return table;
}

// Whether each column stands on one line: all its texts are short.
QList<bool> oneLineColumns(const Table& table)
{
    QList<bool> oneLine;
    for (qsizetype column = 0; column < table.header.size(); ++column) {
        bool shortTexts = true;
        for (const QList<Cell>& row : table.rows)
            shortTexts = shortTexts && row.value(column).text.size() <= OneLineAtMost;
        oneLine.append(shortTexts);
    }
    return oneLine;
}

// The header and, for each column, the row with its longest text: what the table's column
// widths follow from, however many rows it has.
Table widestRows(const Table& table)
{
    Table widest{table.header, {}, table.alignments};
    QList<qsizetype> taken;
    for (qsizetype column = 0; column < table.header.size(); ++column) {
        qsizetype longest = -1;
        for (qsizetype row = 0; row < table.rows.size(); ++row) {
            if (longest < 0 || table.rows[row].value(column).text.size() >
                                   table.rows[longest].value(column).text.size())
                longest = row;
        }
        if (longest >= 0 && !taken.contains(longest)) {
            taken.append(longest);
            widest.rows.append(table.rows[longest]);
        }
    }
    return widest;
}

void insertImage(QTextCursor& cursor, QTextDocument& document, const QString& name,
                 const QImage& image, qreal width, qreal height)
{
    const QUrl url(name);
    document.addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat picture;
    picture.setName(url.toString());
    picture.setWidth(width);
    picture.setHeight(height);
    picture.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertImage(picture);
}

// The number of a note, as it stands beside a mark and before the note's words.
void insertNoteNumber(QTextCursor& cursor, int number, qreal size)
{
    QTextCharFormat superscript = textFormat(size);
    superscript.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QString::number(number), superscript);
}

// Puts `table` at `cursor`, in a new block unless `atStart` (the document is empty); the
// cursor ends after it.
void typesetTable(QTextCursor& cursor, QTextDocument& document, bool atStart, const Table& table)
{
    const int columns = int(table.header.size());
    if (columns == 0)
        return;
    const QList<bool> oneLine = oneLineColumns(table);

    // A column that stands on one line is as wide as its widest text; the columns that wrap
    // share the rest of the page. Ruled, so that the eye follows a row from its first cell to
    // its last.
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setCellPadding(CellPadding);
    format.setCellSpacing(0);
    format.setBorder(CellBorder);
    QFont cellFont = document.defaultFont();
    cellFont.setPointSizeF(CellPoints);
    QFont headerFont = cellFont;
    headerFont.setBold(true);
    const QFontMetricsF cellMetrics(cellFont);
    const QFontMetricsF headerMetrics(headerFont);
    QList<QTextLength> widths;
    bool wraps = false;
    for (int column = 0; column < columns; ++column) {
        if (!oneLine[column]) {
            wraps = true;
            widths.append(QTextLength());
            continue;
        }
        qreal widest = headerMetrics.horizontalAdvance(table.header[column]);
        for (const QList<Cell>& row : table.rows) {
            const Cell& cell = row[column];
            qreal width = cellMetrics.horizontalAdvance(keptTogether(cell.text));
            if (!cell.note.isEmpty())
                width += cellMetrics.horizontalAdvance(QStringLiteral("\u00a09")) + MarkSize;
            widest = std::max(widest, width);
        }
        // The printer's letters are a little wider or narrower than the screen's.
        widths.append(QTextLength(QTextLength::FixedLength,
                                  widest * 1.08 + 2 * CellPadding + 2 * CellBorder + 2));
    }
    format.setColumnWidthConstraints(widths);
    if (wraps)
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(false);
    if (!atStart)
        cursor.insertBlock();
    QTextTable* inserted = cursor.insertTable(int(table.rows.size()) + 1, columns, format);

    const auto place = [&](int row, int column, bool unbroken) {
        QTextCursor cell = inserted->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block = cell.blockFormat();
        block.setNonBreakableLines(unbroken);
        block.setAlignment(table.alignments.value(column, Qt::AlignLeft));
        cell.setBlockFormat(block);
        return cell;
    };
    const QTextCharFormat headerText = textFormat(CellPoints, true);
    for (int column = 0; column < columns; ++column)
        place(0, column, true).insertText(table.header[column], headerText);

    const QTextCharFormat cellText = textFormat(CellPoints);
    QMap<QString, int> notes; // by words, numbered in the order they first stand
    QList<const Cell*> noted;
    for (int row = 0; row < table.rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = table.rows[row][column];
            QTextCursor text = place(row + 1, column, oneLine[column]);
            text.insertText(keptTogether(cell.text), cellText);
            if (cell.note.isEmpty())
                continue;
            if (!notes.contains(cell.note)) {
                notes.insert(cell.note, int(notes.size()) + 1);
                noted.append(&cell);
            }
            const int number = notes.value(cell.note);
            text.insertText(QStringLiteral("\u00a0"), cellText);
            if (!cell.mark.isNull())
                insertImage(text, document, QStringLiteral("summary-mark:%1").arg(qHash(cell.note)),
                            cell.mark, MarkSize, MarkSize);
            insertNoteNumber(text, number, CellPoints);
        }
    }
    // The notes in a last row across the table, so that they stay with it: each mark, its
    // number and its words.
    if (!noted.isEmpty()) {
        const int row = inserted->rows();
        inserted->appendRows(1);
        inserted->mergeCells(row, 0, 1, columns);
        QTextCursor text = inserted->cellAt(row, 0).firstCursorPosition();
        const QTextCharFormat words = textFormat(NotePoints);
        for (const Cell* cell : std::as_const(noted)) {
            if (cell != noted.front())
                text.insertBlock(QTextBlockFormat(), words);
            const int number = notes.value(cell->note);
            insertNoteNumber(text, number, NotePoints);
            if (!cell->mark.isNull()) {
                text.insertText(QStringLiteral(" "), words);
                insertImage(text, document,
                            QStringLiteral("summary-mark:%1").arg(qHash(cell->note)), cell->mark,
                            MarkSize, MarkSize);
            }
            text.insertText(QStringLiteral(" ") + cell->note, words);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

} // namespace

SummaryReport::SummaryReport(QTextDocument& document, const QString& title)
    : m_document(document), m_current(&document), m_cursor(&document)
{
    m_document.clear();
    m_document.setMetaInformation(QTextDocument::DocumentTitle, title);
    m_cursor.insertText(title, headingFormat(16));
    m_sections.append({&m_document, QPageLayout::Portrait});
}

SummaryReport::~SummaryReport() = default;

QList<runtime::PrintSection> SummaryReport::sections() const
{
    return m_sections;
}

void SummaryReport::startSection(QPageLayout::Orientation orientation)
{
    m_more.push_back(std::make_unique<QTextDocument>());
    m_current = m_more.back().get();
    m_current->setDefaultFont(m_document.defaultFont());
    m_current->setMetaInformation(QTextDocument::DocumentTitle,
                                  m_document.metaInformation(QTextDocument::DocumentTitle));
    m_cursor = QTextCursor(m_current);
    m_fresh = true;
    m_sections.append({m_current, orientation});
}

void SummaryReport::prepare()
{
    if (m_backToPortrait) {
        m_backToPortrait = false;
        startSection(QPageLayout::Portrait);
    }
}

QTextCursor& SummaryReport::nextBlock(const QTextBlockFormat& block, const QTextCharFormat& text)
{
    if (m_fresh) {
        m_fresh = false;
        m_cursor.setBlockFormat(block);
        m_cursor.setBlockCharFormat(text);
        m_cursor.setCharFormat(text);
    } else {
        m_cursor.insertBlock(block, text);
    }
    return m_cursor;
}

void SummaryReport::addHeader(const QString& module, const QString& folder,
                              const QDateTime& printedAt)
{
    addLines({QStringLiteral("Module: %1").arg(module), QStringLiteral("Folder: %1").arg(folder),
              QStringLiteral("Printed: %1").arg(summaryDateText(printedAt))});
}

void SummaryReport::addHeading(const QString& text)
{
    prepare();
    QTextBlockFormat spaced;
    spaced.setTopMargin(12);
    spaced.setBottomMargin(4);
    nextBlock(spaced, headingFormat(13)).insertText(text);
}

void SummaryReport::addLines(const QStringList& lines, bool bold)
{
    prepare();
    const QTextCharFormat format = textFormat(10, bold);
    for (const QString& line : lines)
        nextBlock(QTextBlockFormat(), format).insertText(keptTogether(line));
}

void SummaryReport::addTable(const QAbstractItemModel& model)
{
    prepare();
    typesetTable(m_cursor, *m_current, std::exchange(m_fresh, false), tableOf(model));
}

void SummaryReport::addTable(const QStringList& header, const QList<QStringList>& rows)
{
    prepare();
    Table table{header, {}, QList<Qt::Alignment>(header.size(), Qt::AlignLeft)};
    for (const QStringList& texts : rows) {
        QList<Cell> cells;
        for (qsizetype column = 0; column < header.size(); ++column)
            cells.append({texts.value(column), {}, {}});
        table.rows.append(cells);
    }
    typesetTable(m_cursor, *m_current, std::exchange(m_fresh, false), table);
}

void SummaryReport::addWideTable(const QString& heading, const QAbstractItemModel& model)
{
    const Table table = tableOf(model);

    // Laid out on a portrait page as it would print, from the rows its widths follow from.
    bool fits = true;
    {
        runtime::PaperPages paper(QPageLayout::Portrait);
        QTextDocument trial;
        trial.setDefaultFont(m_document.defaultFont());
        QTextCursor cursor(&trial);
        typesetTable(cursor, trial, true, widestRows(table));
        runtime::layOutPages(trial, paper.device());
        const QList<QTextFrame*> frames = trial.rootFrame()->childFrames();
        auto* laid = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.front());
        fits = !laid || trial.documentLayout()->frameBoundingRect(laid).width() <=
                            trial.pageSize().width() + 1;
        for (int row = 1; fits && row < laid->rows(); ++row) {
            for (int column = 0; column < laid->columns(); ++column) {
                const QTextBlock block = laid->cellAt(row, column).firstCursorPosition().block();
                if (block.layout()->lineCount() > ReadableLines)
                    fits = false;
            }
        }
    }

    // A table too wide after another goes on the same landscape pages.
    if (fits)
        prepare();
    else if (!std::exchange(m_backToPortrait, false))
        startSection(QPageLayout::Landscape);
    addHeading(heading);
    typesetTable(m_cursor, *m_current, false, table);
    if (!fits)
        m_backToPortrait = true;
}

void SummaryReport::addPicture(const QString& name, const QImage& image, qreal width)
{
    prepare();
    const QUrl url(QStringLiteral("summary-picture:%1/%2").arg(++m_pictures).arg(name));
    m_current->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat picture;
    picture.setName(url.toString());
    picture.setWidth(width);
    if (!image.isNull())
        picture.setHeight(width * image.height() / image.width());
    nextBlock(QTextBlockFormat(), QTextCharFormat()).insertImage(picture);
}

} // namespace summary
