// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/questionsmodel.h"
#include "summary/screens/summaryreport.h"
#include "summary/testing/reportpages.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

using namespace summary;

namespace {

// The Questions table of a class of 30 learners and 152 runs: long sentences and common wrong
// answers, three-digit counts, one decimal per cent, a discrimination near 0 and one below 0.
void fillQuestions(QuestionsModel& model)
{
    // Slots count from 1 and the arrays from 0, so each slot is stored at slot - 1; slot 20 is at
    // index 19.
    std::array<QuestionSummary, drill::SlotCount> questions{};
    std::array<std::optional<double>, drill::SlotCount> indices{};
    for (int slot = 1; slot <= drill::SlotCount; ++slot) {
        QuestionSummary& question = questions[std::size_t(slot - 1)];
        question.slot = slot;
        question.drill = (slot + 1) / 2;
        // The run of x changes the length from row to row, 6 characters for slot 1 up to 36 for
        // slot 6 and none for slot 7, so rows break into different numbers of lines.
        question.sentence = QStringLiteral("When the bell rang at the end of lesson %1, the "
                                           "children %2 that ___ homework was due tomorrow.")
                                .arg(slot)
                                .arg(QString(slot % 7 * 6, u'x'));
        // Slots 4, 13, 22 and so on get 101, which keeps three-digit counts spread through the
        // table. The factor 100.0 below comes first so that the division is not one of whole
        // numbers: 101 of 152 gives 66.4.
        question.wrong = slot % 9 == 4 ? 101 : slot * 3 % 120;
        question.wrongPercent = 100.0 * question.wrong / 152;
        question.commonWrong = {{QStringLiteral("THEIR"), 40 + slot},
                                {QStringLiteral("THEY'RE"), 12},
                                {QStringLiteral("THERE'S"), slot % 5}};
        // The marks test counts on this spread: slot 6 is the first with 0.04 and comes before
        // slot 20, the one slot below 0. Changing either moves the numbers of the notes.
        indices[std::size_t(slot - 1)] = slot == 20 ? -0.19 : slot % 6 == 0 ? 0.04 : 0.41;
    }
    model.setQuestions(questions, 152);
    model.setDiscrimination(indices);
}

// The document must hold exactly one table, since front() has nothing to give on an empty list.
// The reference is to a table the document owns and is good for as long as that table is.
QTextTable& onlyTable(QTextDocument& document)
{
    const QList<QTextTable*> tables = tablesIn(document);
    Q_ASSERT(tables.size() == 1);
    return *tables.front();
}

} // namespace

// Each test gives SummaryReport a document of its own to write into, then reads the result back
// from that document's text, tables and layout. Nothing is shared between the tests.
class SummaryReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerRowOnEveryPage();
    void picturesAreInTheDocument();
    void aLongTextWrapsInItsOwnColumnOnly();
    void questionsPrintWholeOnLandscapePages();
    void aTableThatFitsStaysOnPortraitPages();
    void marksPrintWithTheirWordsUnderTheTable();
};

void SummaryReportTest::headerRowOnEveryPage()
{
    // 300 rows are enough to run over more than three pages, so that the header row has several
    // page breaks to be repeated after. The model takes ownership of the items created below.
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
    // A document without a page size counts as one page, so it has to be paginated before any page
    // is counted.
    paginate(document);

    QVERIFY(document.pageCount() > 3);
    QCOMPARE(tablesIn(document).size(), 1);
    // The first page opens with the report's own header and heading, so it is left out: of 8
    // pages, 7 have to start below a repeated header row.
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
    // The document keeps the chart's full 400 by 200 pixels; the 300 passed with it does not scale
    // the stored image down.
    QCOMPARE(pictures.front().size(), chart.size());
}

// The short texts beside a long one keep their line: "Question" never parts as "Qu/esti/on".
void SummaryReportTest::aLongTextWrapsInItsOwnColumnOnly()
{
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    QString sentence;
    for (int word = 0; word < 60; ++word)
        sentence += QStringLiteral("word%1 ").arg(word);
    report.addTable(
        {QStringLiteral("Question"), QStringLiteral("Wrong %"), QStringLiteral("Sentence")},
        {{QStringLiteral("Q31"), QStringLiteral("80.3 %"), sentence}});
    paginate(document);
    QTextTable& table = onlyTable(document);
    QVERIFY(fitsPageWidth(document, table));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(linesOf(document, table, row, 0), 1);
        QCOMPARE(linesOf(document, table, row, 1), 1);
    }
    // The long sentence alone takes up the lack of width, on at least three lines, while the cells
    // checked above stay on one.
    QVERIFY(linesOf(document, table, 1, 2) > 2);
}

// On portrait pages the nine columns would leave the sentences a word or two a line; on
// landscape pages they fit, no number or header wraps, and no row parts at a page break.
void SummaryReportTest::questionsPrintWholeOnLandscapePages()
{
    QuestionsModel model;
    fillQuestions(model);
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    report.addHeading(QStringLiteral("Learners"));
    report.addWideTable(QStringLiteral("Questions"), model);
    // Fourteen columns are too many for a portrait page, so this table too asks for landscape, and
    // the test can see whether it shares the pages of the first.
    QStandardItemModel wide(2, 14);
    for (int column = 0; column < wide.columnCount(); ++column)
        wide.setHorizontalHeaderItem(column,
                                     new QStandardItem(QStringLiteral("Column %1").arg(column)));
    report.addWideTable(QStringLiteral("Wide"), wide);
    report.addHeading(QStringLiteral("Charts"));

    // The second wide table follows the first on the same landscape pages.
    const QList<runtime::PrintSection> sections = report.sections();
    QCOMPARE(sections.size(), 3);
    // The first section is the very document the report was given, so the addresses are compared.
    // The heading of a wide table has to leave it together with the table, as the last check on
    // the text shows.
    QCOMPARE(sections[0].document, &document);
    QCOMPARE(sections[1].orientation, QPageLayout::Landscape);
    QCOMPARE(sections[2].orientation, QPageLayout::Portrait);
    QVERIFY(sections[1].document->toPlainText().startsWith(QStringLiteral("Questions")));
    QVERIFY(sections[2].document->toPlainText().startsWith(QStringLiteral("Charts")));
    QVERIFY(!document.toPlainText().contains(QStringLiteral("Questions")));

    // The section gives its document as const, but laying it out on pages changes it, hence the
    // cast.
    auto& questions = const_cast<QTextDocument&>(*sections[1].document);
    paginate(questions, QPageLayout::Landscape);
    QCOMPARE(tablesIn(questions).size(), 2);
    QTextTable& table = *tablesIn(questions)[0];
    const int pages = pagesOf(questions, table);
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QVERIFY(fitsPageWidth(questions, table));
    QCOMPARE(rowsAcrossPages(questions, table), QList<int>());
    QCOMPARE(pagesStartingBelowHeader(questions, table), pages - 1);
    QCOMPARE(table.rows(), 1 + drill::SlotCount + 1); // the header, the questions, the notes
    // Row 0 is the header and the notes row after the last question is left out. The header has to
    // stay on one line in every column; below it the two columns of long text may wrap.
    for (int row = 0; row <= drill::SlotCount; ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            if (row > 0 &&
                (column == QuestionsModel::Sentence || column == QuestionsModel::CommonWrong))
                continue;
            QVERIFY2(linesOf(questions, table, row, column) == 1,
                     qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
        }
    }

    // Laid out on portrait pages, the same table would part its rows' lines between pages
    // were they not kept whole.
    paginate(questions, QPageLayout::Portrait);
    QCOMPARE(rowsAcrossPages(questions, table), QList<int>());
}

void SummaryReportTest::aTableThatFitsStaysOnPortraitPages()
{
    // 120 rows need more than one page but three short columns fit the width, so length alone must
    // not turn the table to landscape. The heading added after it then stays in the same single
    // section.
    QStandardItemModel model(120, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Learner"), QStringLiteral("Latest"), QStringLiteral("Runs")});
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setItem(row, 0, new QStandardItem(QStringLiteral("Learner number %1").arg(row)));
        model.setItem(row, 1, new QStandardItem(QStringLiteral("87 %")));
        model.setItem(row, 2, new QStandardItem(QString::number(row)));
    }
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    report.addWideTable(QStringLiteral("Learners"), model);
    report.addHeading(QStringLiteral("Charts"));
    QCOMPARE(report.sections().size(), 1);
    paginate(document);
    QVERIFY(document.pageCount() > 1);
    QCOMPARE(rowsAcrossPages(document, onlyTable(document)), QList<int>());
}

// A discrimination near 0 and one below 0 are marked in their cells and told apart in notes
// in the table's last row, in the words of the legend on screen.
void SummaryReportTest::marksPrintWithTheirWordsUnderTheTable()
{
    QuestionsModel model;
    fillQuestions(model);
    QTextDocument document;
    SummaryReport report(document, QStringLiteral("Class Summary"));
    report.addTable(model);
    const QString text = document.toPlainText();
    // Q6 (0.04) comes first: its words are note 1, Q20's (-0.19) note 2.
    const QString low = itemQualityLegend(ItemQuality::DoesNotSeparate);
    const QString reversed = itemQualityLegend(ItemQuality::Reversed);
    // A picture set in a line of text appears in the plain text as this one character, so the
    // marks can be searched for like letters.
    const QChar mark = QChar::ObjectReplacementCharacter;
    QVERIFY2(text.contains(QStringLiteral("\n1 %1 %2").arg(mark).arg(low)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\n2 %1 %2").arg(mark).arg(reversed)));
    // The note's number is added after arg() has run: written in the pattern it would make "%11",
    // which arg() reads as place 11 and not as place 1 followed by a 1.
    QVERIFY(text.contains(QStringLiteral("0.04 %1").arg(mark) + u'1'));
    QVERIFY(text.contains(QStringLiteral("-0.19 %1").arg(mark) + u'2'));
    QCOMPARE(text.count(reversed), 1);
    QTextTable& table = onlyTable(document);
    // The notes share one cell that spans the whole last row. Its last block ends with the words
    // for a value below 0, so note 2 closes the table.
    const QTextTableCell notes = table.cellAt(table.rows() - 1, 0);
    QCOMPARE(notes.columnSpan(), table.columns());
    QVERIFY(QTextCursor(notes.lastCursorPosition()).block().text().endsWith(reversed));
    // In a cell the number follows the mark, in a note it goes before it. A mark with a 2 right
    // after it is thus Q20's cell alone.
    QCOMPARE(text.count(mark + QStringLiteral("2")), 1);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included at the
// end, after the class is known.
QTEST_MAIN(SummaryReportTest)
#include "tst_summaryreport.moc"
