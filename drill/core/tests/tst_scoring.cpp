// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/answerkey.h"
#include "drill/core/runstate.h"
#include "drill/core/scoring.h"

#include "runtime/core/text.h"

#include <QTest>

using namespace drill;

namespace {

// Checks the scoring of a run against the answer key, mostly with table-driven cases. The helpers
// fill a run with every key, as it stands or in small letters, and the tests then change single
// slots, so each shift in the totals can be traced to the slots that were touched. The totals must
// agree with the results of the single slots, and scoring must leave the typed text unchanged.
RunState allKeys()
{
    RunState run;
    for (const AnswerSlot& slot : answerKey())
        run.setSlot(slot.slot, QString::fromUtf8(slot.key));
    return run;
}

RunState allKeysInSmallLetters()
{
    RunState run;
    for (const AnswerSlot& slot : answerKey())
        run.setSlot(slot.slot, QString::fromUtf8(slot.key).toLower());
    return run;
}

} // namespace

// Qt Test stores column values in QVariant, so RunState needs a meta-type before addColumn and
// QFETCH can use it. The macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(drill::RunState)

class ScoringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<RunState>("run");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("wrong");

        QTest::newRow("all keys in small letters")
            << allKeysInSmallLetters() << QStringLiteral("54") << QStringLiteral("0");
        // A slot that was never filled counts as wrong, not as unasked: 0 right and 54 wrong.
        QTest::newRow("nothing typed") << RunState() << QStringLiteral("0") << QStringLiteral("54");

        // Starting from full marks, one spoilt slot moves one point: 54 - 1 = 53 right and 1
        // wrong.
        RunState revealed = allKeys();
        revealed.setSlot(5, QStringLiteral("?"));
        QTest::newRow("a question mark left in a box")
            << revealed << QStringLiteral("53") << QStringLiteral("1");

        // A blank at the end, a blank at the start and one letter too many each cost their slot,
        // so 54 - 3 = 51. Scoring does not trim what was typed.
        RunState padded = allKeys();
        padded.setSlot(17, QStringLiteral("ITS "));
        padded.setSlot(40, QStringLiteral(" YOU'RE"));
        padded.setSlot(51, QStringLiteral("YOUR, TWOO"));
        QTest::newRow("the three roomy boxes overfilled")
            << padded << QStringLiteral("51") << QStringLiteral("3");

        RunState named = allKeys();
        named.learnerName = QStringLiteral("nobody");
        QTest::newRow("the name plays no part")
            << named << QStringLiteral("54") << QStringLiteral("0");
    }
    void totals()
    {
        QFETCH(RunState, run);
        QFETCH(QString, correct);
        QFETCH(QString, wrong);
        const Score result = score(run);
        QCOMPARE(runtime::numberText(result.asked), QStringLiteral("54"));
        QCOMPARE(runtime::numberText(result.correct), correct);
        QCOMPARE(runtime::numberText(result.wrong), wrong);
        // Adds up the slot results on its own, so a total that drifts away from them is caught
        // even when it matches the expected text.
        int sum = 0;
        for (int slotResult : result.results) {
            QVERIFY(slotResult == 0 || slotResult == 1);
            sum += slotResult;
        }
        // Whole numbers up to 54 are exact in a float, so the cast loses nothing.
        QCOMPARE(float(sum), result.correct);
    }

    // Slot 9's key is "BUY, FOR".
    void twoWordForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        // Letter case is the one difference that is forgiven; blanks, the comma and the order of
        // the words must match the key exactly.
        QTest::newRow("small letters") << QStringLiteral("buy, for") << 1;
        QTest::newRow("mixed case") << QStringLiteral("Buy, FoR") << 1;
        QTest::newRow("no blank after comma") << QStringLiteral("buy,for") << 0;
        QTest::newRow("two blanks after comma") << QStringLiteral("buy,  for") << 0;
        QTest::newRow("blank before the first word") << QStringLiteral(" buy, for") << 0;
        QTest::newRow("blank after the last word") << QStringLiteral("buy, for ") << 0;
        QTest::newRow("other order") << QStringLiteral("for, buy") << 0;
        QTest::newRow("no comma") << QStringLiteral("buy for") << 0;
    }
    void twoWordForms()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        RunState run = allKeys();
        run.setSlot(9, typed);
        const Score scored = score(run);
        QCOMPARE(scored.result(9), result);
        // The other 53 slots hold their keys, so "buy, for" gives 54 right and 0 wrong, while
        // "buy,for" gives 53 right and 1 wrong.
        QCOMPARE(scored.correct, float(53 + result));
        QCOMPARE(scored.wrong, float(1 - result));
        QCOMPARE(run.slot(9), typed); // scoring leaves the typed text alone
    }

    void eachSlotAgainstItsOwnKey()
    {
        // The same word goes into two slots and only slot 31 accepts it, so a match against any
        // key in the list would be noticed. The empty slots add nothing, which leaves a total of
        // 1.
        RunState run;
        run.setSlot(31, QStringLiteral("knew"));
        run.setSlot(30, QStringLiteral("knew"));
        const Score scored = score(run);
        QCOMPARE(scored.result(31), 1);
        QCOMPARE(scored.result(30), 0);
        QCOMPARE(scored.correct, 1.0f);
    }
};

QTEST_APPLESS_MAIN(ScoringTest)
#include "tst_scoring.moc"
