// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/printedrows.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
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
                const QRectF text = layout->blockBoundingRect(it.currentBlock());
                pages.insert(int(std::floor(text.top() / pageHeight)));
                pages.insert(int(std::floor((text.bottom() - 1) / pageHeight)));
            }
        }
        if (pages.size() > 1)
            rows.append(row);
    }
    return rows;
}

} // namespace runtime
