// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/namematch.h"
#include "summary/testing/summaryfixture.h"

#include <QTest>

using namespace summary;

// Checks how a typed name that is not on the class list is matched to the nearest listed one. The
// tests climb in three steps: the distance between two texts, the choice of one name from a list
// by nearMatch, and the sentence that reports unlisted names with their suggestions. The first two
// are driven by tables.
class NameMatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editDistance_data();
    void editDistance();
    void nearMatch_data();
    void nearMatch();
    void notOnListLineNamesTheNearestOnce();
};

void NameMatchTest::editDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("distance");
    const auto row = [](const char* a, const char* b, int distance) {
        QTest::addRow("%s/%s", a, b) << QString::fromUtf8(a) << QString::fromUtf8(b) << distance;
    };
    row("", "", 0);
    row("conor", "connor", 1);
    row("smith", "smtih", 1); // two side by side, swapped
    row("garca", "garcia", 1);
    // Three edits: k becomes s, e becomes i, and g is added.
    row("kitten", "sitting", 3);
    row("ab", "ba", 1);
    row("abc", "", 3);
}

void NameMatchTest::editDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, distance);
    // The test method has the same name and hides the function, hence the summary:: prefix. A
    // limit of 5 lies above every distance in the table, so the exact value is due, in either
    // order of the arguments.
    QCOMPARE(summary::editDistance(a, b, 5), distance);
    QCOMPARE(summary::editDistance(b, a, 5), distance);
    // Above the limit it says only so.
    QVERIFY(summary::editDistance(a, b, distance - 1) > distance - 1);
}

void NameMatchTest::nearMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nearest");
    const auto row = [](const char* name, const char* typed, const char* nearest) {
        QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromUtf8(nearest);
    };
    row("a letter too many", "Connor Byrne", "Conor Byrne");
    row("an accent left out", "Rosa Garca", "Rosa García");
    row("accents and letter case aside", "ROSA  GARCIA", "Rosa García");
    // Two edits in a longer name are accepted: one missing n and one swap.
    row("two letters swapped", "Hanah Smtih", "Hannah Smith");
    row("a short name takes one edit", "Lena", "Lina");
    // Bo is only one edit from Bob, but so short a name gets no suggestion.
    row("a very short name takes none", "Bo", "");
    // Student 2 and Student 3 are both one edit away; a tie gives an empty result instead of the
    // first found.
    row("two list names as near", "Student 1", "");
    row("too far", "Connie Burns", "");
}

void NameMatchTest::nearMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, nearest);
    const QStringList list = texts(
        {"Conor Byrne", "Rosa García", "Hannah Smith", "Lina", "Bob", "Student 2", "Student 3"});
    QCOMPARE(summary::nearMatch(typed, list), nearest);
}

void NameMatchTest::notOnListLineNamesTheNearestOnce()
{
    // The words "on the list:" appear with the first suggestion only; later ones show just the
    // name, and a name without a suggestion stands alone.
    QCOMPARE(notOnListLine({{QStringLiteral("Connor Byrne"), QStringLiteral("Conor Byrne")},
                            {QStringLiteral("Sam Lee"), QString()},
                            {QStringLiteral("Rosa Garca"), QString::fromUtf8("Rosa García")}}),
             QString::fromUtf8("Not on the class list: Connor Byrne (on the list: Conor Byrne?), "
                               "Sam Lee, Rosa Garca (Rosa García?)"));
    QCOMPARE(notOnListLine({}), QString());
}

QTEST_GUILESS_MAIN(NameMatchTest)
#include "tst_namematch.moc"
