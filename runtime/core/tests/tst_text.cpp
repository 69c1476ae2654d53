// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/clock.h"
#include "runtime/core/text.h"
#include "runtime/core/textdecoding.h"

#include <QTest>

using namespace runtime;

// QTest runs each slot once per row of the slot named the same plus _data. A cell must have
// exactly its column's type, which is why counts are written as qsizetype(4) and values as 54.0f.
class TextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void upperCasing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("lower") << QStringLiteral("homonyms") << QStringLiteral("HOMONYMS");
        QTest::newRow("mixed with comma")
            << QStringLiteral("Buy, for") << QStringLiteral("BUY, FOR");
        QTest::newRow("punctuation kept")
            << QStringLiteral("you're ?1") << QStringLiteral("YOU'RE ?1");
        QTest::newRow("accented letters stay")
            << QStringLiteral("caf\u00e9 \u00df") << QStringLiteral("CAF\u00e9 \u00df");
        QTest::newRow("empty") << QString() << QString();
    }
    void upperCasing()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(upperCase(text), upper);
    }

    void characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("empty") << QString() << qsizetype(0);
        QTest::newRow("plain") << QStringLiteral("four") << qsizetype(4);
        QTest::newRow("accented") << QStringLiteral("Zo\u00EB") << qsizetype(3);
        // Five UTF-16 units but four characters, since the emoji is stored as a surrogate pair.
        QTest::newRow("pair counts once") << QStringLiteral("abc\U0001F600") << qsizetype(4);
        // Half a pair still counts as one. This one is also the last unit, so the count must not
        // look past the end of the text.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << qsizetype(1);
        QTest::newRow("lone low surrogate") << QString(QChar(0xDE00)) + u'a' << qsizetype(2);
    }
    void characters()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QCOMPARE(characterCount(text), count);
    }

    void numbers_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fifty-four") << 54.0f << QStringLiteral("54");
        QTest::newRow("zero") << 0.0f << QStringLiteral("0");
        QTest::newRow("difference") << (54.0f - 52.0f) << QStringLiteral("2");
    }
    void numbers()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
    }

    // Bytes of a line as text: UTF-8 where valid, Windows-1252 otherwise.
    void decodesLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("invalid UTF-8 as Windows-1252")
            << QByteArray("caf\xe9 \x93quoted\x94 \x80 \x81")
            << QStringLiteral("caf\u00e9 \u201cquoted\u201d \u20ac \u0081");
        QTest::newRow("overlong form is not UTF-8")
            << QByteArray("\xc0\xaf") << QStringLiteral("\u00c0\u00af");
        // These bytes would spell U+D800, which UTF-8 forbids. Read singly, 0xED and 0xA0 keep
        // their values and only 0x80 goes through the table.
        QTest::newRow("surrogate form is not UTF-8")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("\u00ed\u00a0\u20ac");
        QTest::newRow("four-byte UTF-8")
            << QByteArray("\xf0\x9f\x98\x80!") << QStringLiteral("\U0001F600!");
        QTest::newRow("controls kept")
            << QByteArray("b\x1a\x0c\t\x7f") << QStringLiteral("b\u001a\u000c\t\u007f");
        // The three mark bytes become one character, so the result has two characters, not one.
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xef\xbb\xbfx") << QStringLiteral("\ufeffx");
    }
    void decodesLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeLine(bytes), text);
    }

    // Day 14 cannot be a month, so the first date fixes the order as month, day, year. The second
    // has single digits throughout to check the zero padding.
    void dateAndTime()
    {
        const QDateTime at(QDate(2001, 5, 14), QTime(16, 2, 37));
        QCOMPARE(dateText(at), QStringLiteral("05-14-2001"));
        QCOMPARE(timeText(at), QStringLiteral("16:02:37"));
        const QDateTime morning(QDate(2026, 1, 2), QTime(7, 5, 9));
        QCOMPARE(dateText(morning) + timeText(morning), QStringLiteral("01-02-202607:05:09"));
    }
};

// A guiless main creates a QCoreApplication, so no display is needed. The moc include has to
// follow because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TextTest)
#include "tst_text.moc"
