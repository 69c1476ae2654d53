// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classsummary.h"
#include "summary/core/itemquality.h"

#include <QTest>

using namespace summary;

// Checks how a discrimination index is graded and put into words, and how the share of right
// answers is shown. Rows of the table carry an index through itemQuality, and the resulting grade
// then goes to both text functions. The declaration here lets std::optional<double> serve as a
// QTest column, so that a missing index can be a row like the others.
Q_DECLARE_METATYPE(std::optional<double>)

class ItemQualityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qualityOfAnIndex_data();
    void qualityOfAnIndex();
    void facilityIsTheShareRight();
};

void ItemQualityTest::qualityOfAnIndex_data()
{
    QTest::addColumn<std::optional<double>>("index");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("words");
    const QString low = QStringLiteral("does not separate strong from weak learners");
    const QString reversed = QStringLiteral("weaker learners get it right more often than "
                                            "stronger ones: check the question and its key");
    // A missing index has a grade of its own and no words, unlike 0.00, which is a real result.
    QTest::newRow("none") << std::optional<double>() << int(ItemQuality::Unknown) << QString();
    QTest::newRow("0.45") << std::optional(0.45) << int(ItemQuality::Separates) << QString();
    QTest::newRow("0.20") << std::optional(0.2) << int(ItemQuality::Separates) << QString();
    QTest::newRow("0.19") << std::optional(0.19) << int(ItemQuality::DoesNotSeparate) << low;
    QTest::newRow("0.00") << std::optional(0.0) << int(ItemQuality::DoesNotSeparate) << low;
    // Grading follows the value as shown with two decimals: -0.004 rounds to 0.00 and so is not
    // Reversed, while -0.01 keeps its sign and is.
    QTest::newRow("-0.004 shows as 0.00")
        << std::optional(-0.004) << int(ItemQuality::DoesNotSeparate) << low;
    QTest::newRow("-0.01") << std::optional(-0.01) << int(ItemQuality::Reversed) << reversed;
    QTest::newRow("-0.19, the trial's Q20")
        << std::optional(-0.19) << int(ItemQuality::Reversed) << reversed;
}

void ItemQualityTest::qualityOfAnIndex()
{
    QFETCH(std::optional<double>, index);
    QFETCH(int, quality);
    QFETCH(QString, words);
    QCOMPARE(int(itemQuality(index)), quality);
    QCOMPARE(itemQualityWords(itemQuality(index)), words);
    // Even the grades with empty words, Unknown and Separates, must have an explanation.
    QVERIFY(!itemQualityExplanation(itemQuality(index)).isEmpty());
    // A reversed index is never described as "about as often".
    QCOMPARE(itemQualityExplanation(itemQuality(index)).contains(QStringLiteral("about as often")),
             quality == int(ItemQuality::DoesNotSeparate));
}

void ItemQualityTest::facilityIsTheShareRight()
{
    QuestionSummary question;
    // 101 of 152 wrong leaves 51 right, and 51 / 152 = 33.55 %, shown as 34 %.
    question.wrong = 101;
    QCOMPARE(percentText(facilityPercent(question, 152)), QStringLiteral("34 %"));
    question.wrong = 0;
    QCOMPARE(percentText(facilityPercent(question, 152)), QStringLiteral("100 %"));
    QCOMPARE(percentText(std::nullopt), QStringLiteral("\u2013"));
}

QTEST_GUILESS_MAIN(ItemQualityTest)
#include "tst_itemquality.moc"
