// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"
#include "drill/core/runstate.h"

#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <stdexcept>

using namespace drill;

namespace {

// The numbers stay in twips; QRect serves only for its geometry tests. Its right() is left + width
// - 1, which matters when it is compared with a screen width.
QRect rect(const runtime::Twips& place)
{
    return QRect(place.left, place.top, place.width, place.height);
}

// A null pointer gives a null QString, which compares equal to an empty one, so an absent name can
// be checked against QString().
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Checks the catalogue tables against each other and against values written out here. QCOMPARE and
// QVERIFY return from the test function on failure, so inside a loop the first mismatch hides
// later ones; the checks that have a _data function run once per row and report each drill or slot
// separately.
class CatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drillsInOrder()
    {
        QCOMPARE(drills().size(), std::size_t(DrillCount));
        for (int number = 1; number <= DrillCount; ++number) {
            QCOMPARE(drills()[std::size_t(number - 1)].number, number);
            // Addresses are compared, not contents: catalogueEntry() must hand out the very
            // element of drills(), so a lookup that returned an equal copy would fail.
            QCOMPARE(&catalogueEntry(number), &drills()[std::size_t(number - 1)]);
        }
        // Screen names carry the number without padding, hence one case with a single digit and
        // one with two.
        QCOMPARE(drillScreenName(7), QStringLiteral("DRILL7"));
        QCOMPARE(drillScreenName(30), QStringLiteral("DRILL30"));
        // Each lookup is tried one step outside both ends of its range, 1 to 30 for drills and 1
        // to 54 for slots. The upper values are written out, so they must be changed along with
        // DrillCount or SlotCount.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, catalogueEntry(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, catalogueEntry(31));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, answerSlot(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, answerSlot(55));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, slotPlace(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, slotPlace(55));
    }

    // Slot 1 is Text1 of DRILL1 and every further box takes the next number; each slot
    // leads back to the box that fills it.
    void slotsInDrillAndBoxOrder()
    {
        QCOMPARE(answerKey().size(), std::size_t(SlotCount));
        // Runs on across all drills and is never reset, while boxNumber starts again at 1 on each
        // drill. This is what ties the slot numbering to the order of the drills and of the boxes
        // in them.
        int expected = 1;
        for (const DrillEntry& drill : drills()) {
            QVERIFY2(!drill.boxes.empty() && drill.boxes.size() <= std::size_t(MaxBoxesPerDrill),
                     qPrintable(drillScreenName(drill.number)));
            for (std::size_t i = 0; i < drill.boxes.size(); ++i) {
                const AnswerBox& box = drill.boxes[i];
                const int boxNumber = int(i + 1);
                QCOMPARE(text(box.name), QStringLiteral("Text%1").arg(boxNumber));
                QCOMPARE(box.slot, expected);
                // The lookups are checked in the other direction too: from the slot number back to
                // its drill and its 1-based box.
                QCOMPARE(answerSlot(expected).slot, expected);
                QCOMPARE(slotPlace(expected).drill, drill.number);
                QCOMPARE(slotPlace(expected).box, boxNumber);
                QCOMPARE(box.place.height, AnswerBoxHeight);
                ++expected;
            }
        }
        // The counter ends one past the last slot, so 54 boxes leave it at 55.
        QCOMPARE(expected - 1, SlotCount);
    }

    void keysAndLengths_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("extra");
        for (int slot = 1; slot <= SlotCount; ++slot) {
            // These three slots are the ones whose box takes one character more than the key
            // needs.
            const bool roomy = slot == 17 || slot == 40 || slot == 51;
            QTest::addRow("slot %d", slot) << slot << (roomy ? 1 : 0);
        }
    }
    // A box takes its key's length, three boxes one character more; every key is one
    // upper-case word or two joined by a comma and one space, and fits its box.
    void keysAndLengths()
    {
        QFETCH(int, slot);
        QFETCH(int, extra);
        const QString key = text(answerSlot(slot).key);
        // Accepts "YOU'RE, KNOW" but not "BUY,FOR", which lacks the space, nor a key with small
        // letters. Being static, the expression is built once for all rows.
        static const QRegularExpression form(QStringLiteral("^[A-Z']+(, [A-Z']+)?$"));
        QVERIFY2(form.match(key).hasMatch(), qPrintable(key));
        // The bounds fit keys such as "BY" with 2 characters and "YOU'RE, KNOW" with 12, counting
        // the apostrophe, the comma and the space.
        QVERIFY(key.size() >= 2 && key.size() <= 12);
        QCOMPARE(answerSlot(slot).maxLength, int(key.size()) + extra);
        const SlotPlace place = slotPlace(slot);
        // The limit is reached by a second path, from the slot's place to its box in the
        // catalogue, and both paths must agree.
        QCOMPARE(maxLength(catalogueEntry(place.drill).boxes[std::size_t(place.box - 1)]),
                 answerSlot(slot).maxLength);
    }

    void captionsAndSizes_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        for (int number = 1; number <= DrillCount; ++number) {
            QString caption = QStringLiteral("DRILL %1/30").arg(number);
            // Two captions depart from the common pattern and are expected exactly so: drill 21
            // has a blank after the slash, and drill 28 has none before its number.
            if (number == 21)
                caption = QStringLiteral("DRILL 21/ 30");
            if (number == 28)
                caption = QStringLiteral("DRILL28/30");
            QTest::addRow("DRILL%d", number) << number << caption << (number == 25 ? 7440 : 7365);
        }
    }
    void captionsAndSizes()
    {
        QFETCH(int, number);
        QFETCH(QString, caption);
        QFETCH(int, width);
        const DrillEntry& drill = catalogueEntry(number);
        QCOMPARE(text(drill.caption), caption);
        QCOMPARE(drill.width, width);
        QCOMPARE(drill.height, 3990);
        // An equality rather than a one-way test: drill 2 must have the flag and every other drill
        // must lack it.
        QCOMPARE(drill.greenAnswerText, number == 2);
    }

    void buttonRows_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        const QStringList captions{QStringLiteral("&CHECK ANSWER"), QStringLiteral("&NEXT"),
                                   QStringLiteral("&BACK"), QStringLiteral("E&XIT")};
        const QStringList names{QStringLiteral("CMD_CHECKANSWER"), QStringLiteral("CMD_NEXT"),
                                QStringLiteral("CMD_BACK"), QStringLiteral("CMD_EXIT")};
        // The empty strings hold BACK's position, so the lists stay in step with the four buttons
        // that buttonRows() goes through by index.
        QTest::newRow("DRILL1 has no BACK")
            << 1
            << QStringList{QStringLiteral("CMD_checkanswer"), QStringLiteral("CMD_NEXT"), QString(),
                           QStringLiteral("CMD_EXIT")}
            << QStringList{QStringLiteral("&CHECK ANSWER"), QStringLiteral("&NEXT"), QString(),
                           QStringLiteral("E&XIT")}
            << 3240 << 375;
        QTest::newRow("DRILL2") << 2 << names << captions << 3120 << 375;
        QTest::newRow("DRILL29") << 29 << names << captions << 3120 << 375;
        // The last drill keeps a NEXT button, but under another name and caption, and its row is
        // taller, 495 instead of 375.
        QTest::newRow("DRILL30 views the report")
            << 30
            << QStringList{QStringLiteral("CMD_CHECKANSWER"), QStringLiteral("cmdNext"),
                           QStringLiteral("CMD_BACK"), QStringLiteral("CMD_EXIT")}
            << QStringList{QStringLiteral("&CHECK ANSWER"), QStringLiteral("&VIEW REPORT"),
                           QStringLiteral("&BACK"), QStringLiteral("E&XIT")}
            << 3120 << 495;
    }
    void buttonRows()
    {
        QFETCH(int, number);
        QFETCH(QStringList, names);
        QFETCH(QStringList, captions);
        QFETCH(int, top);
        QFETCH(int, height);
        const ButtonRow& row = catalogueEntry(number).buttons;
        // This order must match that of the names and captions in the rows, as the loop pairs them
        // by index.
        const DrillButton* buttons[] = {&row.check, &row.next, &row.back, &row.exit};
        int lastRight = 0;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(text(buttons[i]->name), names[i]);
            QCOMPARE(text(buttons[i]->caption), captions[i]);
            // An absent button has no place to check. Skipping it leaves lastRight alone, so on
            // DRILL1 the EXIT button is compared with the right edge of NEXT.
            if (names[i].isEmpty())
                continue;
            QCOMPARE(buttons[i]->place.top, top);
            QCOMPARE(buttons[i]->place.height, height);
            QVERIFY(buttons[i]->place.left > lastRight); // left to right, none overlapping
            lastRight = buttons[i]->place.left + buttons[i]->place.width;
        }
        QVERIFY(lastRight <= catalogueEntry(number).width);
    }

    void labels_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 1; number <= DrillCount; ++number)
            QTest::addRow("DRILL%d", number) << number;
    }
    // Instruction labels are bordered except DRILL15's; names are unique on a screen; the
    // rows run from the top down; note labels stand on the two-answer screens only.
    void labels()
    {
        QFETCH(int, number);
        const DrillEntry& drill = catalogueEntry(number);
        QVERIFY(!drill.labels.empty());
        QSet<QString> names;
        // Starts below zero so that a first label at top 0 passes. Labels with equal tops pass as
        // well.
        int lastTop = -1;
        bool twoWordKey = false;
        // A comma in a key marks a two-word answer; one such box is enough for the whole screen.
        for (const AnswerBox& box : drill.boxes)
            twoWordKey |= text(answerSlot(box.slot).key).contains(u',');
        for (const DrillLabel& label : drill.labels) {
            const QString name = text(label.name);
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QVERIFY(!text(label.text).isEmpty());
            QCOMPARE(label.bordered, label.style == LabelStyle::Instruction && number != 15);
            QVERIFY2(label.place.top >= lastTop, qPrintable(name));
            lastTop = label.place.top;
            if (label.style == LabelStyle::Note) {
                // The test goes one way only: a note needs a two-word key on its screen, but a
                // screen with such a key passes without a note.
                QVERIFY2(twoWordKey, qPrintable(name));
                QVERIFY(text(label.text).startsWith(QStringLiteral("NOTE: To correctly answer")));
            }
        }
    }

    // The box of the question sits inside its label on these five screens and no other.
    void boxesInsideLabels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("inside");
        for (int number = 1; number <= DrillCount; ++number) {
            const bool inside = QList<int>{1, 2, 5, 15, 30}.contains(number);
            QTest::addRow("DRILL%d", number) << number << inside;
        }
    }
    void boxesInsideLabels()
    {
        QFETCH(int, number);
        QFETCH(bool, inside);
        const DrillEntry& drill = catalogueEntry(number);
        bool found = false;
        for (const AnswerBox& box : drill.boxes) {
            // As right() is left + width - 1, a box may end exactly at the screen's width: left
            // 100 and width 50 give 149, which passes for a width of 150.
            QVERIFY(rect(box.place).right() < drill.width);
            // QRect::contains() also accepts a box that touches the label's edge. One box inside
            // one label is enough to set found.
            for (const DrillLabel& label : drill.labels)
                found |= rect(label.place).contains(rect(box.place));
        }
        QCOMPARE(found, inside);
    }
};

// Runs the tests without creating an application object, so code that needs an event loop or a
// window cannot be tested in this class.
QTEST_APPLESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
