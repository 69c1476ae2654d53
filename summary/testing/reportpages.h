// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>

class QTextDocument;
class QTextTable;

// Looks at a printed document as its pages would show it.

// Lays the document out on A4 pages, as a printer at 72 dots an inch would.
void paginate(QTextDocument& document);
QList<QTextTable*> tablesIn(const QTextDocument& document);
// How many pages the table runs on.
int pagesOf(QTextDocument& document, QTextTable& table);
// How many pages after the table's first start with room left for its header row above
// their first row, as the layout leaves it where the header is repeated.
int pagesStartingBelowHeader(QTextDocument& document, QTextTable& table);
// The pictures of the document's image fragments, in order.
QList<QImage> picturesIn(const QTextDocument& document);
