// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"
#include "drill/core/checking.h"
#include "drill/core/checkrecords.h"
#include "drill/core/runstate.h"

#include <QRegularExpression>
#include <QTest>

using namespace drill;

// Lets a Verdict be stored as a test data column and fetched again. The macro specialises a Qt
// template, so it stands outside any namespace and uses the qualified name.
Q_DECLARE_METATYPE(drill::Verdict)

namespace {

// A check's messages as one list a failure can print: a beep shows as "[beep] ".
QStringList shown(const QList<CheckMessage>& messages)
{
    QStringList lines;
    // The brackets round the conditional are needed: + binds more tightly than ?:, so without them
    // the message text would be joined only to the empty string and lost after a beep.
    for (const CheckMessage& message : messages)
        lines << (message.beep ? QStringLiteral("[beep] ") : QString()) + message.text;
    return lines;
}

bool isMultiBox(int slot)
{
    // Goes from the slot to its drill and counts that drill's boxes, so the answer follows the
    // catalogue and needs no list of slots here.
    return catalogueEntry(slotPlace(slot).drill).boxes.size() > 1;
}

} // namespace

// Covers the check in layers: the bare verdict on two strings, the messages of a whole drill,
// single texts written out in full, and finally rules that hold for all slots. Apart from the
// verdict rows, which bring their own accepted answers, the cases use the real key and catalogue,
// so a change to either can show up here.
class CheckingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void verdicts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<Verdict>("expected");
        // Takes UTF-16 literals so that the curly apostrophe and the accented letters reach the
        // test as exact code units, whatever the encoding of the source file.
        const auto row = [](const char* name, const char16_t* text, const char16_t* accepted,
                            Verdict expected) {
            QTest::newRow(name) << QString::fromUtf16(text) << QString::fromUtf16(accepted)
                                << expected;
        };
        row("as the key", u"BY", u"BY", Verdict::Correct);
        row("lower case", u"homonyms", u"HOMONYMS", Verdict::Correct);
        row("mixed case", u"hOmOnYmS", u"HOMONYMS", Verdict::Correct);
        // The following rows fix that nothing is trimmed: a blank before, after or inside the text
        // makes it wrong.
        row("leading space", u" by", u"BY", Verdict::Wrong);
        row("trailing space", u"its ", u"ITS", Verdict::Wrong);
        row("space inside a word", u"ho monyms", u"HOMONYMS", Verdict::Wrong);
        // Blanks alone are a wrong answer, not an empty one; only a text of length zero gives
        // Verdict::Empty.
        row("only spaces", u"   ", u"BY", Verdict::Wrong);
        row("one space", u" ", u"BY", Verdict::Wrong);
        // The reveal needs exactly one question mark and nothing else. The three rows after this
        // one add a blank or a second mark and must come out as wrong.
        row("question mark", u"?", u"BY", Verdict::Reveal);
        row("space before question mark", u" ?", u"BY", Verdict::Wrong);
        row("space after question mark", u"? ", u"BY", Verdict::Wrong);
        row("two question marks", u"??", u"BY", Verdict::Wrong);
        row("empty", u"", u"BY", Verdict::Empty);
        row("plain apostrophe", u"you're", u"YOU'RE", Verdict::Correct);
        row("curly apostrophe", u"you\u2019re", u"YOU'RE", Verdict::Wrong);
        row("two words, mixed case", u"Buy, fOR", u"BUY, FOR", Verdict::Correct);
        // The comma and its single space belong to the key, so every other spacing is wrong,
        // although both words are right.
        row("no space after comma", u"buy,for", u"BUY, FOR", Verdict::Wrong);
        row("space before comma", u"buy ,for", u"BUY, FOR", Verdict::Wrong);
        row("spaces round comma", u"buy , for", u"BUY, FOR", Verdict::Wrong);
        row("two spaces after comma", u"buy,  for", u"BUY, FOR", Verdict::Wrong);
        row("no comma", u"buy for", u"BUY, FOR", Verdict::Wrong);
        row("words swapped", u"for, buy", u"BUY, FOR", Verdict::Wrong);
        // The revealed spelling can differ in case from the key. Typing it back as it was shown
        // must still count as correct.
        row("revealed fore as shown", u"fore", u"FORE", Verdict::Correct);
        row("revealed Homonyms as shown", u"Homonyms", u"HOMONYMS", Verdict::Correct);
        // Guards the limits of the upper-casing: QString::toUpper() would turn the small accented
        // letter into the capital one and make this row correct.
        row("accented letter not folded", u"caf\u00e9", u"CAF\u00c9", Verdict::Wrong);
    }
    void verdicts()
    {
        QFETCH(QString, text);
        QFETCH(QString, accepted);
        QFETCH(Verdict, expected);
        QCOMPARE(verdict(text, accepted), expected);
    }

    void typicalSequences_data()
    {
        QTest::addColumn<int>("drill");
        QTest::addColumn<QStringList>("boxTexts");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("DRILL11 lower case")
            << 11 << QStringList{QStringLiteral("blew")}
            << QStringList{QStringLiteral("Congratulations! You did it right!")};
        // The texts stand in box order, and each box gives one message. Only the reveal carries
        // the beep prefix.
        QTest::newRow("DRILL9 reveal then right")
            << 9 << QStringList{QStringLiteral("?"), QStringLiteral("they're")}
            << QStringList{
                   QStringLiteral("[beep] (1) The correct answer to this question is THERE!"),
                   QStringLiteral("(2) You got the answer right, good job!")};
        // An empty box does not stop the check or take back the praise for the box before it.
        QTest::newRow("DRILL4 capital first, then empty")
            << 4 << QStringList{QStringLiteral("For"), QString()}
            << QStringList{QStringLiteral("(1) Clever! Good Answer!"),
                           QStringLiteral("You must attempt to answer the question (2) in order to "
                                          "check the answer! You have not entered anything as an "
                                          "answer!")};
        // The second text lacks the space after its comma, so it is wrong, while the first box of
        // the same drill is still praised.
        QTest::newRow("DRILL7 missing space")
            << 7 << QStringList{QStringLiteral("buy, for"), QStringLiteral("BY,FOUR")}
            << QStringList{QStringLiteral("(1) Great job! You got the answer right!"),
                           QStringLiteral("(2) Oops! The answer you have given is not one of the "
                                          "example given.  Please check your spelling and try "
                                          "again.")};
        QStringList empties;
        // Drill 13 has four boxes whose empty messages differ only in the number, so they are
        // built in a loop.
        for (int box = 1; box <= 4; ++box)
            empties << QStringLiteral("You must attempt to answer the question (%1) in order to "
                                      "check the answer!  You have not entered anything as an "
                                      "answer!")
                           .arg(box);
        QTest::newRow("DRILL13 all empty") << 13 << QStringList(4, QString()) << empties;
        // The list may be shorter than the number of boxes. With no texts at all the result must
        // equal that of four empty ones, so drillCheck() has to go by the drill's boxes and not by
        // the length of the list.
        QTest::newRow("DRILL13 texts missing count as empty") << 13 << QStringList() << empties;
        // One drill goes through all four outcomes, which shows that each box is judged by itself
        // and that the messages keep the order of the boxes.
        QTest::newRow("DRILL24 wrong, reveal, right, empty")
            << 24
            << QStringList{QStringLiteral("bear"), QStringLiteral("?"), QStringLiteral("BEAR"),
                           QString()}
            << QStringList{
                   QStringLiteral("(1) The answer you have given is not one of the example "
                                  "given.  Please check your spelling and try again."),
                   QStringLiteral("[beep] (2) The correct answer to this question is YOUR!"),
                   QStringLiteral("(3) Excellent! You got the answer right, good job!"),
                   QStringLiteral("You must attempt to answer the question (4) in order to "
                                  "check the answer!  You have not entered anything as an "
                                  "answer!")};
    }
    void typicalSequences()
    {
        QFETCH(int, drill);
        QFETCH(QStringList, boxTexts);
        QFETCH(QStringList, messages);
        // Comparing whole lists also checks the number of messages, their order and their beeps.
        QCOMPARE(shown(drillCheck(drill, boxTexts)), messages);
    }

    // Texts whose oddities are part of the system: spaces, wording and the revealed case.
    void textsAsWritten_data()
    {
        // The rows give slot numbers, not drill numbers: slot 3 is box 1 of drill 3 and slot 10 is
        // box 2 of drill 7.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("DRILL1 reveal")
            << 1 << QStringLiteral("?")
            << QStringLiteral("The correct answer to this question is Homonyms!");
        // The blank before "(1)" is expected. boxMarkers() makes the same exception for slot 3, so
        // the two must be changed together.
        QTest::newRow("DRILL3 box 1 praise, leading space")
            << 3 << QStringLiteral("fore")
            << QStringLiteral(" (1) High Five! You got the answer right!");
        QTest::newRow("DRILL3 box 1 reveal in small letters")
            << 3 << QStringLiteral("?")
            << QStringLiteral("(1) The correct answer to this question is fore!");
        QTest::newRow("DRILL3 box 2 empty, full stops")
            << 4 << QString()
            << QStringLiteral("You must attempt to answer the question (2) in order to check the "
                              "answer.  You have not entered anything as an answer.");
        QTest::newRow("DRILL6 standard reveal, no marker")
            << 8 << QStringLiteral("?")
            << QStringLiteral("The correct answer to this question is BY!");
        // There are two blanks after "(2)" here, where drill 3 has one. Tidying the literal would
        // make the comparison fail.
        QTest::newRow("DRILL7 box 2 empty, two spaces")
            << 10 << QString()
            << QStringLiteral("You must attempt to answer the question (2)  in order to check the "
                              "answer!  You have not entered anything as an answer!");
        QTest::newRow("DRILL7 box 2 standard reveal of two words")
            << 10 << QStringLiteral("?")
            << QStringLiteral("(2) The correct answer to this question is BY, FOUR!");
        // The blank at the end is part of the expected text; an editor that trims inside strings
        // would break this row.
        QTest::newRow("DRILL14 box 1 praise, trailing space")
            << 22 << QStringLiteral("Blew")
            << QStringLiteral("(1) You're terrific! You got it right! ");
        QTest::newRow("DRILL27 box 2 reveal, longest key")
            << 48 << QStringLiteral("?")
            << QStringLiteral("(2) The correct answer to this question is YOU'RE, KNOW!");
        QTest::newRow("DRILL30 wrong")
            << 54 << QStringLiteral("homonym")
            << QStringLiteral("The answer you have given is not correct!  Please check your "
                              "spelling and try again.");
    }
    void textsAsWritten()
    {
        QFETCH(int, slot);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Only the wording is compared here; whether a message beeps is left to boxMarkers() and
        // to the lists in typicalSequences().
        QCOMPARE(checkBox(slot, typed).text, message);
    }

    void boxMarkers_data()
    {
        QTest::addColumn<int>("slot");
        for (int slot = 1; slot <= SlotCount; ++slot)
            QTest::addRow("slot %d", slot) << slot;
    }
    // Every message of a box on a multi-box drill names its box, in the two forms; no
    // message of a single-box drill names one. Only the reveal beeps.
    void boxMarkers()
    {
        QFETCH(int, slot);
        const AnswerSlot& answer = answerSlot(slot);
        // The small letters bring in the case folding as well: "by" has to earn the praise for
        // "BY".
        const CheckMessage praise = checkBox(slot, QString::fromUtf8(answer.key).toLower());
        const CheckMessage reveal = checkBox(slot, QStringLiteral("?"));
        const CheckMessage empty = checkBox(slot, QString());
        // "#" is in no key, as keysAndLengths() in the catalogue tests allows only capitals,
        // apostrophes, a comma and a space, so it is wrong for every slot.
        const CheckMessage wrong = checkBox(slot, QStringLiteral("#"));
        QCOMPARE(praise.beep, false);
        QCOMPARE(reveal.beep, true);
        QCOMPARE(empty.beep, false);
        QCOMPARE(wrong.beep, false);
        const CheckTexts texts = checkTexts(slot);
        // Each outcome must pick its own text from checkTexts(), so two texts swapped inside
        // checkBox() would be noticed.
        QCOMPARE(praise.text, texts.praise);
        QCOMPARE(reveal.text, texts.reveal);
        QCOMPARE(empty.text, texts.empty);
        QCOMPARE(wrong.text, texts.wrong);

        const QString attempt = QStringLiteral("You must attempt to answer the question ");
        static const QRegularExpression anyMarker(QStringLiteral("\\([1-4]\\)"));
        if (isMultiBox(slot)) {
            const QString marker = QStringLiteral("(%1) ").arg(slotPlace(slot).box);
            // Slot 3's praise alone begins with a blank before its marker.
            const QString praiseMarker = slot == 3 ? QStringLiteral(" ") + marker : marker;
            QVERIFY2(praise.text.startsWith(praiseMarker), qPrintable(praise.text));
            QVERIFY2(reveal.text.startsWith(marker), qPrintable(reveal.text));
            QVERIFY2(wrong.text.startsWith(marker), qPrintable(wrong.text));
            // In the empty message the marker comes after the opening words, as in "You must
            // attempt to answer the question (2) ", and not at the very start.
            QVERIFY2(empty.text.startsWith(attempt + marker), qPrintable(empty.text));
            // Having found the right marker, this makes sure that there is no second one, such as
            // a number left over from another box.
            for (const QString& text : {praise.text, reveal.text, empty.text, wrong.text})
                QCOMPARE(text.count(anyMarker), 1);
        } else {
            for (const QString& text : {praise.text, reveal.text, empty.text, wrong.text})
                QVERIFY2(!text.contains(anyMarker), qPrintable(text));
            // Without a marker the sentence must close up: "the question in order", with a single
            // blank and no gap where a number would stand.
            QVERIFY2(empty.text.startsWith(attempt + QStringLiteral("in order")),
                     qPrintable(empty.text));
        }
        // Uses contains() because on a drill with several boxes the marker comes before these
        // words. It is checked for every slot, whichever branch was taken above.
        QVERIFY(reveal.text.contains(QStringLiteral("The correct answer to this question is ")));
    }
};

QTEST_APPLESS_MAIN(CheckingTest)
#include "tst_checking.moc"
