// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/moduletable.h"

#include <QTest>

using launcher::Module;

// Checks the module table from two sides: rules that every row must meet, and exact texts for the
// rows that break the usual wording. It then checks the lookup from a program name to its module.
// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending, so the two must be renamed together.
class ModuleTableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableRunsFrom731To740InMenuOrder();
    void rowsThatDepartFromThePattern_data();
    void rowsThatDepartFromThePattern();
    void programNameNamesItsModule_data();
    void programNameNamesItsModule();
};

// Expected values come from the row's position and not from its own code, so a row that is
// missing, doubled or out of order fails.
void ModuleTableTest::tableRunsFrom731To740InMenuOrder()
{
    const QList<Module>& table = launcher::modules();
    QCOMPARE(table.size(), 10);
    // One set serves both menus, so a start entry and a report entry cannot share a name either.
    QSet<QString> names;
    for (int i = 0; i < table.size(); ++i) {
        const Module& m = table.at(i);
        const QString code = QString::number(731 + i);
        QCOMPARE(m.code, 731 + i);
        QCOMPARE(m.reportScreen, QStringLiteral("Report") + code);
        QCOMPARE(m.resultsFile, code + QStringLiteral(".DAT"));
        // The space after the code is part of the check: it ends the number, so "Wordmere 7310"
        // would not pass for 731.
        QVERIFY2(m.startMenuCaption.startsWith(QStringLiteral("Wordmere ") + code + u' '),
                 qPrintable(m.startMenuCaption));
        // Only the presence of the code is checked, because row 735 puts it before "Wordmere" and
        // the others put it after.
        QVERIFY(m.reportCaption.contains(code));
        // Every control name is unique across both menus.
        QVERIFY(!names.contains(m.startMenuName));
        names.insert(m.startMenuName);
        QVERIFY(!names.contains(m.reportMenuName));
        names.insert(m.reportMenuName);
        // A round trip through the lookup: the first match for a row's own program file must be
        // that row, so two rows cannot share a program name, even if they differ only in case or
        // ".exe".
        QCOMPARE(launcher::moduleForProgram(m.programFile)->code, m.code);
    }
}

// Texts are written out in full instead of being built from the code and topic, so that tidying
// one of these irregular rows to fit the pattern fails here.
void ModuleTableTest::rowsThatDepartFromThePattern_data()
{
    // Column names and types must match what the test fetches, and each row below must give its
    // values in this order.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("startMenuName");
    QTest::addColumn<QString>("startMenuCaption");
    QTest::addColumn<QString>("reportMenuCaption");
    QTest::addColumn<QString>("reportCaption");
    QTest::addColumn<QString>("programFile");

    QTest::newRow("731 drill module") << 731 << "Wordmere731HomonymsMenu"
                                      << "Wordmere 731 &Homonyms"
                                      << "&Homonyms"
                                      << "Report Wordmere 731 Homonyms"
                                      << "731.exe";
    QTest::newRow("735 code before product") << 735 << "Wordmere735PrefixandSuffixMenu"
                                             << "Wordmere 735 &Prefix and Suffix"
                                             << "P&refix and Suffix"
                                             << "Report 735 Wordmere Prefix and Suffix"
                                             << "735";
    QTest::newRow("738 singular report") << 738 << "Wordmere738SubjectsandPredicatesIMenu"
                                         << "Wordmere 738 S&ubjects and Predicates I"
                                         << "Sub&jects and Predicates I"
                                         << "Report Wordmere 738 Subject and Predicate I"
                                         << "738";
    QTest::newRow("739 capital And") << 739 << "Wordmere739SubjectsAndPredicatesIIMenu"
                                     << "Wordmere 739 Subj&ects And Predicates II"
                                     << "Subjects and Pre&dicates II"
                                     << "Report Wordmere 739 Subject and Predicate II"
                                     << "739";
    QTest::newRow("740 singular control name") << 740 << "Wordmere740TypesofSentenceMenu"
                                               << "Wordmere 740 &Types of Sentences"
                                               << "&Types of Sentences"
                                               << "Report Wordmere 740 Types of Sentences"
                                               << "740";
}

void ModuleTableTest::rowsThatDepartFromThePattern()
{
    QFETCH(int, code);
    const auto module = launcher::moduleByCode(code);
    // A failed check returns from the test at once, so the lines below never read an empty
    // optional.
    QVERIFY(module);
    // QTEST compares the value with the named column of the current data row.
    QTEST(module->startMenuName, "startMenuName");
    QTEST(module->startMenuCaption, "startMenuCaption");
    QTEST(module->reportMenuCaption, "reportMenuCaption");
    QTEST(module->reportCaption, "reportCaption");
    QTEST(module->programFile, "programFile");
}

// Covers the forms a program name can take, then names that must find nothing.
void ModuleTableTest::programNameNamesItsModule_data()
{
    QTest::addColumn<QString>("programName");
    QTest::addColumn<int>("code"); // 0: none

    QTest::newRow("bare name") << "735" << 735;
    QTest::newRow("absolute path") << "/usr/local/bin/738" << 738;
    QTest::newRow("relative path") << "./740" << 740;
    QTest::newRow("with .exe") << "733.exe" << 733;
    QTest::newRow("with .EXE") << "733.EXE" << 733;
    // Here the ending is on both the given name and the stored one; the next row has it only on
    // the stored one.
    QTest::newRow("drill module as started") << "731.exe" << 731;
    QTest::newRow("drill module on disk") << "/opt/wordmere/731" << 731;
    QTest::newRow("own build name") << "wordmere-standin" << 0;
    // Guards against matching by prefix, since "7350" starts with a real code.
    QTest::newRow("longer number") << "7350" << 0;
    QTest::newRow("code outside the suite") << "741" << 0;
    QTest::newRow("empty") << "" << 0;
}

void ModuleTableTest::programNameNamesItsModule()
{
    QFETCH(QString, programName);
    QFETCH(int, code);
    const auto module = launcher::moduleForProgram(programName);
    // No module is turned into 0, which is no module's code, so found and not found share one
    // comparison.
    QCOMPARE(module ? module->code : 0, code);
}

// Starts the tests with a core application only, so they run without a display.
QTEST_GUILESS_MAIN(ModuleTableTest)
#include "tst_moduletable.moc"
