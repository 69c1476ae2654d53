// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "drill/core/catalogue.h"
#include "drill/screens/drillprogram.h"
#include "runtime/forms/look.h"
#include "runtime/forms/screen.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using drill::testing::DrillFixture;
using namespace drill;

// Checks how shown screens look: installed fonts, text that fits, label styles, closed frames, and
// positions and colours taken from the drill catalogue. Qt Test runs each slot ending in _data
// first and then calls its partner once per row, with QFETCH reading the row's columns by name.
// Apart from the font check, every test builds a fresh DrillFixture, shows one screen through its
// forms and inspects the live widgets, so rows share no state.
class DrillLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designFacesAreInstalled()
    {
        // Asks for each design face in the same size and weight and looks at what the system
        // really delivers. QFontInfo describes the font that was matched, while QFont::family()
        // would merely repeat the requested name and hide a substitution.
        for (auto face :
             {runtime::Face::MsSansSerif, runtime::Face::Arial, runtime::Face::CourierNew}) {
            const QFontInfo info(runtime::font({face, 9.75, true, false}));
            QCOMPARE(info.family(), runtime::familyFor(face));
        }
    }

    // Every label's text, wrapped at word boundaries in its font, fits inside its box: a
    // wrong font map or a mistyped place shows here.
    void everyLabelTextFits_data()
    {
        QTest::addColumn<QString>("screen");
        // One row per screen, so a failure names its screen and the remaining screens are still
        // checked.
        for (const QString& name : DrillFixture::everyScreen())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyLabelTextFits()
    {
        QFETCH(QString, screen);
        DrillFixture f;
        runtime::Screen* s = f.forms.show(screen);
        QVERIFY(s);
        // Takes only labels placed directly on the client area; labels nested in other widgets are
        // not measured.
        const auto labels = s->client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* label : labels) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            // Measures under the label's own rules. Without word wrap a long text stays on its
            // line and fails on width; with it the text grows downwards and fails on height.
            const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | int(label->alignment());
            // The trial rectangle has the label's real width but a height of 10000, so the text is
            // free to take the height it needs. For example, a box 30 high whose text wraps to 39
            // gives needed.height() of 39 and fails.
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(room.topLeft(), QSize(room.width(), 10000)), flags, label->text());
            // A failed QVERIFY2 leaves the function, so a row reports the first label that does
            // not fit; the message gives needed size, then available size.
            QVERIFY2(needed.height() <= room.height() && needed.width() <= room.width(),
                     qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5: %6")
                                    .arg(label->objectName())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())
                                    .arg(label->text())));
        }
    }

    // One label of each style: its font and text colour.
    void labelStyles_data()
    {
        // Column names and types must match the QFETCH and QTEST uses in labelStyles(), which look
        // them up at run time.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("text");
        QTest::newRow("plain") << "DRILL1"
                               << "Label1" << 13 << false << QColor(255, 255, 128);
        QTest::newRow("green") << "DRILL1"
                               << "Label3" << 13 << false << QColor(128, 255, 128);
        QTest::newRow("instruction") << "DRILL1"
                                     << "Label2" << 13 << true << QColor(255, 255, 0);
        QTest::newRow("note") << "DRILL7"
                              << "Label4" << 11 << false << QColor(255, 255, 0);
    }
    void labelStyles()
    {
        QFETCH(QString, screen);
        QFETCH(QString, label);
        DrillFixture f;
        auto* styled = f.forms.show(screen)->findChild<QLabel*>(label);
        QVERIFY(styled);
        QCOMPARE(styled->font().family(), runtime::familyFor(runtime::Face::MsSansSerif));
        // QTEST compares the value with the current row's column of that name, so "note" expects
        // 11 here and the other rows 13.
        QTEST(styled->font().pixelSize(), "pixelSize");
        // Bold and the font family are the same for every style, so they are checked directly and
        // have no column.
        QVERIFY(styled->font().bold());
        QTEST(styled->font().italic(), "italic");
        QTEST(styled->palette().color(QPalette::WindowText), "text");
    }

    // A bordered label shows all four sides of its frame.
    void framedLabelsAreClosed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("label");
        QTest::newRow("SCORE learner name") << "SCORE"
                                            << "Label6";
        QTest::newRow("SCORE correct count") << "SCORE"
                                             << "Label8";
        QTest::newRow("DRILL7 instruction") << "DRILL7"
                                            << "Label1";
    }
    void framedLabelsAreClosed()
    {
        QFETCH(QString, screen);
        QFETCH(QString, label);
        DrillFixture f;
        auto* framed = f.forms.show(screen)->findChild<QLabel*>(label);
        QVERIFY(framed);
        // Renders the label and reads real pixels, so a side that is painted over or cut off is
        // noticed even when the frame settings are right.
        const QImage image = framed->grab().toImage();
        const QColor line = framed->palette().color(QPalette::WindowText);
        // The last valid pixel index is one less than the size: an image 100 wide gives w = 99, so
        // the right side is read at x = 99 and the top and bottom at x = 49.
        const int w = image.width() - 1;
        const int h = image.height() - 1;
        for (const QPoint& edge :
             {QPoint(w / 2, 0), QPoint(w / 2, h), QPoint(0, h / 2), QPoint(w, h / 2)})
            QCOMPARE(image.pixelColor(edge), line);
    }

    void drillScreensFollowTheirCatalogueEntry_data()
    {
        QTest::addColumn<int>("drill");
        // Drill numbers start at 1 and include DrillCount.
        for (int n = 1; n <= DrillCount; ++n)
            QTest::newRow(qPrintable(drillScreenName(n))) << n;
    }
    void drillScreensFollowTheirCatalogueEntry()
    {
        QFETCH(int, drill);
        DrillFixture f;
        runtime::Screen* s = f.forms.show(drillScreenName(drill));
        const DrillEntry& entry = catalogueEntry(drill);
        for (const DrillLabel& label : entry.labels) {
            auto* widget = s->client()->findChild<QLabel*>(QString::fromLatin1(label.name));
            QVERIFY2(widget, label.name);
            QCOMPARE(widget->text(), QString::fromUtf8(label.text));
            QCOMPARE(widget->geometry(), runtime::pixelRect(label.place));
        }
        // Qt keeps child widgets in stacking order in children(), with the topmost last. A box at
        // index 9 is therefore drawn over a label at index 4.
        const QList<QObject*> stacking = s->client()->children();
        for (const AnswerBox& box : entry.boxes) {
            auto* edit = s->client()->findChild<QLineEdit*>(QString::fromLatin1(box.name));
            QVERIFY2(edit, box.name);
            QCOMPARE(edit->geometry(), runtime::pixelRect(box.place));
            // On a fresh run no answer has been typed, so each box must start empty.
            QCOMPARE(edit->text(), QString());
            // A box lies above every label: later children are drawn on top.
            for (QLabel* label : s->client()->findChildren<QLabel*>())
                QVERIFY(stacking.indexOf(edit) > stacking.indexOf(label));
            QCOMPARE(edit->palette().color(QPalette::Text),
                     entry.greenAnswerText ? QColor(0, 255, 0) : QColor(255, 255, 0));
            QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::black));
        }
        QCOMPARE(s->palette().color(QPalette::Window), QColor(0, 128, 128));

        // Resizing moves nothing.
        const QPoint before = s->client()->findChild<QPushButton*>()->pos();
        s->resize(s->width() + 200, s->height() + 100);
        s->showMaximized();
        QCOMPARE(s->client()->findChild<QPushButton*>()->pos(), before);
    }
};

// Supplies main() with the QApplication the widgets need.
QTEST_MAIN(DrillLayoutTest)
#include "tst_drilllayout.moc"
