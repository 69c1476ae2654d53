// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/printpages.h"
#include "runtime/testing/printedrows.h"

#include <QImage>
#include <QList>
#include <QPageLayout>

class QTextDocument;
class QTextTable;

// Looks at a printed document as its pages would show it.

// Lays the document out on A4 pages as a printer of `resolution` does (runtime::layOutPages()).
void paginate(QTextDocument& document, QPageLayout::Orientation orientation = QPageLayout::Portrait,
              int resolution = runtime::PrinterResolution);
QList<QTextTable*> tablesIn(const QTextDocument& document);
// How many pages the table runs on.
int pagesOf(QTextDocument& document, QTextTable& table);
// How many pages after the table's first start with room left for its header row above
// their first row, as the layout leaves it where the header is repeated.
int pagesStartingBelowHeader(QTextDocument& document, QTextTable& table);
// The rows whose text stands on more than one page.
using runtime::rowsAcrossPages;
// How many lines the text of a cell takes.
int linesOf(QTextDocument& document, QTextTable& table, int row, int column);
// Whether the table is no wider than the page's text (the layout may set it off by its border).
bool fitsPageWidth(QTextDocument& document, QTextTable& table);
// The pictures (charts) of the document's image fragments, in order; marks in tables left out.
QList<QImage> picturesIn(const QTextDocument& document);
