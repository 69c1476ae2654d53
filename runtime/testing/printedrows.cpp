// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/printedrows.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <set>

namespace runtime {

QList<int> rowsAcrossPages(QTextDocument& document, QTextTable& table)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const qreal pageHeight = document.pageSize().height();
    QList<int> rows;
    for (int row = 0; row < table.rows(); ++row) {
        std::set<int> pages;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                // Each line where it stands (from the top of its frame, the cell): one moved
                // onto the next page leaves its block's rectangle behind.
                const QTextBlock block = it.currentBlock();
                const qreal frameTop =
                    layout->blockBoundingRect(block).top() - block.layout()->position().y();
                for (int line = 0; line < block.layout()->lineCount(); ++line) {
                    const QTextLine text = block.layout()->lineAt(line);
                    const qreal top = frameTop + text.y();
                    pages.insert(int(std::floor(top / pageHeight)));
                    pages.insert(int(std::floor((top + text.height() - 1) / pageHeight)));
                }
            }
        }
        if (pages.size() > 1)
            rows.append(row);
    }
    return rows;
}

} // namespace runtime
