// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/summaryreport.h"
#include "summary/testing/reportpages.h"

#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>

using namespace summary;

class SummaryReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerRowOnEveryPage();
    void picturesAreInTheDocument();
    void aLongSentenceColumnTakesTheRoom();
};

void SummaryReportTest::headerRowOnEveryPage()
{
    QStandardItemModel model(300, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Question"), QStringLiteral("Sentence")});
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setItem(row, 0, new QStandardItem(QString::number(row + 1)));
        model.setItem(row, 1, new QStandardItem(QStringLiteral("The sentence of row %1").arg(row)));
    }
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    report.addHeader(QStringLiteral("Wordmere 731 Homonyms"), QStringLiteral("/class"),
                     QDateTime(QDate(2026, 12, 25), QTime(9, 30), Qt::UTC));
    report.addHeading(QStringLiteral("Questions"));
    report.addTable(model);
    paginate(document);

    QVERIFY(document.pageCount() > 3);
    QCOMPARE(tablesIn(document).size(), 1);
    QCOMPARE(pagesStartingBelowHeader(document, *tablesIn(document).front()),
             document.pageCount() - 1);
    const QString text = document.toPlainText();
    QVERIFY(text.contains(QStringLiteral("Module: Wordmere 731 Homonyms")));
    QVERIFY(text.contains(QStringLiteral("Printed: 2026-12-25 09:30")));
    QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle),
             QStringLiteral("Class Summary"));
}

void SummaryReportTest::picturesAreInTheDocument()
{
    QImage chart(400, 200, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    report.addPicture(QStringLiteral("bands"), chart, 300);
    report.addPicture(QStringLiteral("questions"), chart, 300);
    const QList<QImage> pictures = picturesIn(document);
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(pictures.front().size(), chart.size());
}

void SummaryReportTest::aLongSentenceColumnTakesTheRoom()
{
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    report.addTable({QStringLiteral("Q"), QStringLiteral("Sentence")},
                    {{QStringLiteral("1"), QString(50, u'x')}});
    const QList<QTextLength> widths = tablesIn(document).front()->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    QVERIFY(widths[1].rawValue() > 4 * widths[0].rawValue());
}

QTEST_MAIN(SummaryReportTest)
#include "tst_summaryreport.moc"
