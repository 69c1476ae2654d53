// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QBuffer>
#include <QList>
#include <QPageLayout>
#include <QPdfWriter>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace runtime {

// One part of a printout: a document on pages of its own, in its own orientation.
struct PrintSection
{
    const QTextDocument* document = nullptr;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The margin around a printed page's text, in millimetres; the page's number stands in the
// bottom one.
inline constexpr qreal PrintedPageMargin = 15;

// Lays `document` out as it prints on the pages of `device` (its paper, its resolution), its
// text inside the margins: the document's page is then the text's part of the paper, in the
// device's pixels. A table row that would run from one page onto the next starts the next
// page, below the header rows repeated there, unless it is taller than a page; the row above
// it reaches down to the foot of the page.
void layOutPages(QTextDocument& document, QPagedPaintDevice& device);

// Prints `sections` onto `printer`, which is not yet printing, one after the other, each from
// a page of its own in its orientation, every page numbered "Page n of N" at its foot. False
// when the printer could not be started or reported an error.
bool paintSections(QPrinter& printer, const QList<PrintSection>& sections);

// A printer's resolution (QPrinter::HighResolution on a PDF; a CUPS printer has its own).
inline constexpr int PrinterResolution = 1200;

// A4 paper at a printer's resolution that prints nothing: to see how a document will lie on
// paper before a printer is chosen, and in tests.
class PaperPages
{
public:
    explicit PaperPages(QPageLayout::Orientation orientation = QPageLayout::Portrait,
                        int resolution = PrinterResolution);
    PaperPages(const PaperPages&) = delete;
    PaperPages& operator=(const PaperPages&) = delete;

    QPagedPaintDevice& device() { return m_writer; }

private:
    QBuffer m_nowhere;
    QPdfWriter m_writer;
};

} // namespace runtime
