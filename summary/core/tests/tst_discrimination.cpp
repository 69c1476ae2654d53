// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/discrimination.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace summary;

namespace {

// A run of `score` right answers: slots 1 to 3 as given, the rest filled from slot 54 down.
SlotResults run(int score, bool slot1, bool slot2, bool slot3)
{
    SlotResults right;
    right.set(0, slot1);
    right.set(1, slot2);
    right.set(2, slot3);
    for (std::size_t bit = drill::SlotCount - 1; int(right.count()) < score; --bit)
        right.set(bit);
    return right;
}

// Ten learners, so each group is round(2.7) = 3 of them. The top group is the 50 and two
// thirds of each of the three 48s; the bottom group is the 5, the 10 and half of each 20.
std::vector<SlotResults> handWorkedClass()
{
    return {
        run(50, true, true, false),  run(48, true, true, false),  run(48, false, true, false),
        run(48, false, true, false), run(40, true, true, true),   run(30, false, false, true),
        run(20, true, false, true),  run(20, false, false, true), run(10, true, false, true),
        run(5, false, false, true),
    };
}

} // namespace

class DiscriminationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handWorkedTableWithTiesAtTheCut();
    void sameWhateverTheOrderOfRuns();
    void aClassOfEqualScoresSeparatesNothing();
    void fewerThanTenLearnersGiveNone();
    void texts_data();
    void texts();
};

void DiscriminationTest::handWorkedTableWithTiesAtTheCut()
{
    const auto indices = discriminationIndices(handWorkedClass());
    // Slot 1: top (1 + 2/3) / 3 = 5/9 right; bottom (1 + 1/2) / 3 = 1/2 right.
    QVERIFY(indices[0].has_value());
    QVERIFY(qAbs(*indices[0] - (5.0 / 9 - 0.5)) < 1e-9);
    QVERIFY(isLowDiscrimination(indices[0]));
    // Slot 2: every one of the top group right, none of the bottom.
    QVERIFY(qAbs(*indices[1] - 1.0) < 1e-9);
    QVERIFY(!isLowDiscrimination(indices[1]));
    // Slot 3: only the bottom group right.
    QVERIFY(qAbs(*indices[2] + 1.0) < 1e-9);
    QVERIFY(isLowDiscrimination(indices[2]));
    // Slot 54: right in every run.
    QVERIFY(qAbs(*indices[53]) < 1e-9);
}

void DiscriminationTest::sameWhateverTheOrderOfRuns()
{
    std::vector<SlotResults> runs = handWorkedClass();
    const auto expected = discriminationIndices(runs);
    std::mt19937 random(15);
    for (int shuffle = 0; shuffle < 5; ++shuffle) {
        std::shuffle(runs.begin(), runs.end(), random);
        const auto indices = discriminationIndices(runs);
        for (int slot = 0; slot < drill::SlotCount; ++slot)
            QVERIFY(qAbs(*indices[std::size_t(slot)] - *expected[std::size_t(slot)]) < 1e-9);
    }
}

void DiscriminationTest::aClassOfEqualScoresSeparatesNothing()
{
    std::vector<SlotResults> runs;
    for (int learner = 0; learner < 12; ++learner)
        runs.push_back(run(30, learner % 2 == 0, learner < 3, true));
    for (const auto& index : discriminationIndices(runs))
        QVERIFY(index.has_value() && qAbs(*index) < 1e-9);
}

void DiscriminationTest::fewerThanTenLearnersGiveNone()
{
    std::vector<SlotResults> runs = handWorkedClass();
    runs.pop_back();
    for (const auto& index : discriminationIndices(runs)) {
        QVERIFY(!index.has_value());
        QVERIFY(!isLowDiscrimination(index));
        QCOMPARE(discriminationText(index), QStringLiteral("\u2013"));
    }
}

void DiscriminationTest::texts_data()
{
    QTest::addColumn<double>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 0.4567 << "0.46";
    QTest::newRow("negative") << -0.1 << "-0.10";
    QTest::newRow("a hair below zero") << -0.001 << "0.00";
    QTest::newRow("one") << 1.0 << "1.00";
}

void DiscriminationTest::texts()
{
    QFETCH(double, index);
    QFETCH(QString, text);
    QCOMPARE(discriminationText(index), text);
}

QTEST_GUILESS_MAIN(DiscriminationTest)
#include "tst_discrimination.moc"
