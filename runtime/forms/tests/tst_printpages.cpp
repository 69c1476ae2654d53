// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/printpages.h"
#include "runtime/testing/printedrows.h"

#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace runtime;

namespace {

QTextTable& firstTable(QTextDocument& document)
{
    return *qobject_cast<QTextTable*>(document.rootFrame()->childFrames().front());
}

// A table under `drop` points of space: a header row, then rows of a short line beside a
// cell of two lines or a tall picture (a cell's one line taller than its neighbours').
void fillTable(QTextDocument& document, qreal drop, bool tallPicture)
{
    QTextCursor cursor(&document);
    QTextBlockFormat space;
    space.setTopMargin(drop);
    cursor.setBlockFormat(space);
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setBorder(0.5);
    QTextTable* table = cursor.insertTable(81, 2, format);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall")),
                         QImage(4, 30, QImage::Format_RGB32));
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Question"));
    for (int row = 1; row < table->rows(); ++row) {
        table->cellAt(row, 0).firstCursorPosition().insertText(QStringLiteral("Q%1").arg(row));
        QTextCursor other = table->cellAt(row, 1).firstCursorPosition();
        if (!tallPicture) {
            other.insertText(QStringLiteral("first line"));
            other.insertBlock();
            other.insertText(QStringLiteral("second line"));
        } else if (row % 2 == 0) {
            QTextImageFormat picture;
            picture.setName(QStringLiteral("tall"));
            picture.setWidth(4);
            picture.setHeight(30);
            other.insertImage(picture);
        } else {
            other.insertText(QStringLiteral("text"));
        }
    }
}

} // namespace

class PrintPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsStayWholeWhereverTheFootFalls_data();
    void rowsStayWholeWhereverTheFootFalls();
    void sectionsPrintInTheirOrientations();
};

void PrintPagesTest::rowsStayWholeWhereverTheFootFalls_data()
{
    QTest::addColumn<bool>("tallPicture");
    QTest::newRow("two lines in a cell") << false;
    QTest::newRow("a cell's line taller than the others'") << true;
}

// The table is set lower step by step, so that a page's foot falls at every height within a
// row; Qt alone leaves a row's later lines, or its taller cell, on the next page.
void PrintPagesTest::rowsStayWholeWhereverTheFootFalls()
{
    QFETCH(bool, tallPicture);
    PaperPages paper;
    for (int drop = 0; drop < 40; ++drop) {
        QTextDocument document;
        fillTable(document, drop, tallPicture);
        layOutPages(document, paper.device());
        QVERIFY(document.pageCount() > 1);
        QVERIFY2(rowsAcrossPages(document, firstTable(document)).isEmpty(),
                 qPrintable(QString::number(drop)));
    }
}

void PrintPagesTest::sectionsPrintInTheirOrientations()
{
    QTemporaryDir folder;
    QTextDocument first;
    first.setPlainText(QStringLiteral("portrait"));
    QTextDocument second;
    fillTable(second, 0, false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("sections.pdf")));
    QVERIFY(paintSections(printer,
                          {{&first, QPageLayout::Portrait}, {&second, QPageLayout::Landscape}}));
    const QByteArray pdf = [&] {
        QFile file(printer.outputFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A4 upright for the first page, then across for the table's pages.
    const QByteArray upright("/MediaBox [0 0 595.000000 842.000000]");
    const QByteArray across("/MediaBox [0 0 842.000000 595.000000]");
    QCOMPARE(pdf.count(upright), 1);
    QVERIFY(pdf.count(across) > 1);
    QVERIFY(pdf.indexOf(upright) < pdf.indexOf(across));
}

QTEST_MAIN(PrintPagesTest)
#include "tst_printpages.moc"
