// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summaryreport.h"

#include "summary/core/classsummary.h"

#include <QAbstractItemModel>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <numeric>

namespace summary {

namespace {

// A column's share of the page follows its longest text, within these bounds (characters).
constexpr int NarrowestColumn = 4;
constexpr int WidestColumn = 60;

QTextCharFormat headingFormat(qreal size)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(size);
    return format;
}

} // namespace

SummaryReport::SummaryReport(QTextDocument& document, const QString& title)
    : m_document(document), m_cursor(&document)
{
    m_document.clear();
    m_document.setMetaInformation(QTextDocument::DocumentTitle, title);
    m_cursor.insertText(title, headingFormat(16));
}

void SummaryReport::addHeader(const QString& module, const QString& folder,
                              const QDateTime& printedAt)
{
    addLines({QStringLiteral("Module: %1").arg(module), QStringLiteral("Folder: %1").arg(folder),
              QStringLiteral("Printed: %1").arg(summaryDateText(printedAt))});
}

void SummaryReport::addHeading(const QString& text)
{
    QTextBlockFormat spaced;
    spaced.setTopMargin(12);
    spaced.setBottomMargin(4);
    m_cursor.insertBlock(spaced, headingFormat(13));
    m_cursor.insertText(text);
}

void SummaryReport::addLines(const QStringList& lines, bool bold)
{
    QTextCharFormat format;
    format.setFontPointSize(10);
    if (bold)
        format.setFontWeight(QFont::Bold);
    for (const QString& line : lines) {
        m_cursor.insertBlock(QTextBlockFormat(), format);
        m_cursor.insertText(line);
    }
}

void SummaryReport::addTable(const QAbstractItemModel& model)
{
    QStringList header;
    for (int column = 0; column < model.columnCount(); ++column)
        header.append(model.headerData(column, Qt::Horizontal).toString());
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.index(row, column).data().toString());
        rows.append(cells);
    }
    addTable(header, rows);
}

void SummaryReport::addTable(const QStringList& header, const QList<QStringList>& rows)
{
    const int columns = int(header.size());
    if (columns == 0)
        return;
    std::vector<int> longest(std::size_t(columns), NarrowestColumn);
    for (int column = 0; column < columns; ++column) {
        longest[std::size_t(column)] =
            std::max(longest[std::size_t(column)], int(header[column].size()));
        for (const QStringList& row : rows)
            longest[std::size_t(column)] =
                std::max(longest[std::size_t(column)], int(row.value(column).size()));
        longest[std::size_t(column)] = std::min(longest[std::size_t(column)], WidestColumn);
    }
    const int total = std::accumulate(longest.begin(), longest.end(), 0);
    QList<QTextLength> widths;
    for (int width : longest)
        widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * width / total));

    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(widths);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderCollapse(true);
    m_cursor.insertBlock();
    QTextTable* table = m_cursor.insertTable(int(rows.size()) + 1, columns, format);

    QTextCharFormat headerText;
    headerText.setFontWeight(QFont::Bold);
    headerText.setFontPointSize(9);
    QTextCharFormat cellText;
    cellText.setFontPointSize(9);
    for (int column = 0; column < columns; ++column) {
        QTextCursor cell = table->cellAt(0, column).firstCursorPosition();
        cell.insertText(header[column], headerText);
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            QTextCursor cell = table->cellAt(row + 1, column).firstCursorPosition();
            cell.insertText(rows[row].value(column), cellText);
        }
    }
    m_cursor.movePosition(QTextCursor::End);
}

void SummaryReport::addPicture(const QString& name, const QImage& image, qreal width)
{
    const QUrl url(QStringLiteral("summary-picture:%1/%2").arg(++m_pictures).arg(name));
    m_document.addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat picture;
    picture.setName(url.toString());
    picture.setWidth(width);
    if (!image.isNull())
        picture.setHeight(width * image.height() / image.width());
    m_cursor.insertBlock();
    m_cursor.insertImage(picture);
}

} // namespace summary
