// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/programsearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace runtime;

namespace {

// The owner's execute permission sets these files apart from onpath/734, which init() writes
// without it. WriteOnly truncates, so a file left by an earlier row is written afresh.
void makeProgram(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

class ProgramSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each row while m_root stays the same folder, so every step must work when its
    // result already exists: mkpath accepts an existing folder, mkdir would not.
    void init()
    {
        QVERIFY(m_root.isValid());
        QDir root(m_root.path());
        for (const char* folder : {"own", "onpath", "work"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        makeProgram(root.filePath(QStringLiteral("own/731")));
        makeProgram(root.filePath(QStringLiteral("onpath/732")));
        // 731 lies in both folders, so the path returned shows which one was searched first.
        makeProgram(root.filePath(QStringLiteral("onpath/731")));
        makeProgram(root.filePath(QStringLiteral("work/733")));
        QFile plain(root.filePath(QStringLiteral("onpath/734")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }

    void search_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // relative to the root, "" for not found
        QTest::newRow("exe name finds own folder first") << "731.exe"
                                                         << "own/731";
        QTest::newRow("exe suffix in capitals") << "731.EXE"
                                                << "own/731";
        QTest::newRow("plain name") << "731"
                                    << "own/731";
        QTest::newRow("on PATH") << "732.exe"
                                 << "onpath/732";
        // 733 exists only in work, which search() makes the current directory.
        QTest::newRow("current directory is never searched") << "733.exe"
                                                             << "";
        QTest::newRow("not executable") << "734"
                                        << "";
        QTest::newRow("missing") << "739.exe"
                                 << "";
        // Joined to the own folder, this leads back to the existing own/731, so the empty result
        // cannot come from a missing file.
        QTest::newRow("folder part refused") << "../own/731"
                                             << "";
        QTest::newRow("bare exe suffix") << ".exe"
                                         << "";
    }
    void search()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        QDir root(m_root.path());
        // The current directory belongs to the whole process. It is put back before the
        // comparison, because a failing QCOMPARE leaves the function at once.
        const QString workBefore = QDir::currentPath();
        QDir::setCurrent(root.filePath(QStringLiteral("work")));
        // Empty entries and "." conventionally mean the current directory, and relative/dir
        // depends on it; onpath is the one absolute entry.
        const QString path =
            QStringLiteral("::.:%1:relative/dir").arg(root.filePath(QStringLiteral("onpath")));
        const QString result = findProgram(name, root.filePath(QStringLiteral("own")), path);
        QDir::setCurrent(workBefore);
        // An empty cell must bypass filePath, which would return the root's own path.
        QCOMPARE(result, found.isEmpty() ? QString() : root.filePath(found));
    }

private:
    QTemporaryDir m_root;
};

QTEST_GUILESS_MAIN(ProgramSearchTest)
#include "tst_programsearch.moc"
