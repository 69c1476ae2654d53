// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/filenames.h"
#include "runtime/testing/testfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace runtime;

// Fills a fresh folder with the entries of a row and checks which path resolveFileName() gives for
// a name asked in some spelling. An entry that differs only by case is taken, and the name itself
// is the answer when there is none.
class FileNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // One file for every program of the suite, whatever spelling each asks for.
    void resolvesNameWithoutCase_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");
        const QString drill = QStringLiteral("731.dat");
        const QString launcher = QStringLiteral("731.DAT");
        QTest::newRow("exact spelling") << QStringList{drill} << drill << drill;
        QTest::newRow("other case") << QStringList{drill} << launcher << drill;
        // Capitals sort before small letters, so 731.DAT comes before 731.Dat and 731.dat. It wins
        // even though the name asked for exists in its exact spelling; otherwise two programs
        // could end up with different files.
        QTest::newRow("several match: first in byte order, asked as the drill module does")
            << QStringList{drill, launcher, QStringLiteral("731.Dat")} << drill << launcher;
        QTest::newRow("several match: first in byte order, asked as the launcher does")
            << QStringList{drill, QStringLiteral("731.Dat")} << launcher
            << QStringLiteral("731.Dat");
        QTest::newRow("none: the name as given")
            << QStringList{QStringLiteral("732.dat")} << launcher << launcher;
        // The slash is a mark for the test, which then makes a folder of that name instead of a
        // file.
        QTest::newRow("a folder matches too")
            << QStringList{QStringLiteral("731.dat/")} << launcher << drill;
    }
    void resolvesNameWithoutCase()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        QDir folder(m_folder->path());
        for (const QString& entry : present) {
            if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(folder.mkdir(entry.chopped(1)));
            else
                QVERIFY(writeFile(folder.filePath(entry), "x\r\n"));
        }
        // Compared as whole paths, so the result must lie in the folder and carry the spelling
        // found there.
        QCOMPARE(resolveFileName(folder, name), folder.filePath(resolved));
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
