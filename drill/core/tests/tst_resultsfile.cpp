// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsentry.h"
#include "drill/core/resultsfile.h"

#include "runtime/core/error.h"
#include "runtime/core/pinnedfolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace drill;

namespace {

QByteArray entryFor(const QString& name)
{
    RunState run;
    run.learnerName = name;
    return resultsEntryBytes(run, score(run), QDateTime(QDate(2001, 5, 14), QTime(16, 2, 37)));
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a missing file
// shows up as a failed comparison. The file is opened without text mode, which keeps each "\r\n"
// as it is stored.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ResultsFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileIsCreatedStartingWithAnEmptyLine()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray entry = entryFor(QStringLiteral("Pat"));
        appendResultsEntry(runtime::PinnedFolder(dir.path()), entry);
        // Comparing the whole listing checks the exact name and also that no second file was left
        // beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("731.dat")});
        const QByteArray written = contents(dir.filePath(QStringLiteral("731.dat")));
        QCOMPARE(written, entry);
        // The entry equals the whole file, so its leading "\r\n" comes from the entry's own bytes
        // and is not added by the append.
        QVERIFY(written.startsWith("\r\n--Begin Entry--\r\n"));
    }

    void existingFileInCapitalsIsAppendedTo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString capitals = dir.filePath(QStringLiteral("731.DAT"));
        const QByteArray earlier = "\r\n--Begin Entry--\r\nolder run\r\n";
        {
            // The inner scope closes the file, and so flushes it, before the append opens the same
            // file for itself.
            QFile file(capitals);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        // Where file names are case-sensitive, a lookup for the small-letter name alone would miss
        // this file and start a second one beside it.
        QCOMPARE(resultsFileName(runtime::PinnedFolder(dir.path())), QStringLiteral("731.DAT"));
        const QByteArray entry = entryFor(QStringLiteral("Pat"));
        appendResultsEntry(runtime::PinnedFolder(dir.path()), entry);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("731.DAT")});
        QCOMPARE(contents(capitals), earlier + entry);
    }

    void twoRunsGiveTwoEntriesOneEmptyLineApart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray first = entryFor(QStringLiteral("Pat"));
        const QByteArray second = entryFor(QStringLiteral("Sam"));
        appendResultsEntry(runtime::PinnedFolder(dir.path()), first);
        appendResultsEntry(runtime::PinnedFolder(dir.path()), second);
        const QByteArray written = contents(dir.filePath(QStringLiteral("731.dat")));
        QCOMPARE(written.left(first.size()), first);
        QCOMPARE(written, first + second);
        // The first entry ends in "\r\n" and the second starts with "\r\n", so joining them gives
        // exactly one empty line with no separator written in between.
        QVERIFY(written.contains("--End Entry--\r\n\r\n--Begin Entry--\r\n"));
        QCOMPARE(written.count("--Begin Entry--"), 2);
    }

    // The learner reads what was being saved, where, and why it failed.
    void failureTellsTheLearner()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder under the file's name blocks the append without relying on file permissions,
        // which would not stop a privileged user.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("731.dat")));
        try {
            appendResultsEntry(runtime::PinnedFolder(dir.path()), entryFor(QString()));
            // Reached only if the append returns normally; without it a failure that goes
            // unreported would pass the test.
            QFAIL("no error");
        } catch (const runtime::Error& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The results could not be saved to 731.dat: "
                                    "there is a folder of that name in its place."));
        }
    }

    // The folder pinned at the start is gone and another stands at its path (a share
    // unmounted, its empty mount point left): nothing is saved there, and the learner is told.
    void folderGoneTellsTheLearner()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString folder = root.filePath(QStringLiteral("class"));
        QVERIFY(QDir().mkdir(folder));
        // The pin has to be taken before the rename. One made afterwards would refer to the new
        // folder at the same path, and the append would have a valid target.
        const runtime::PinnedFolder pinned(folder);
        QVERIFY(QDir().rename(folder, root.filePath(QStringLiteral("unmounted"))));
        QVERIFY(QDir().mkdir(folder));
        try {
            appendResultsEntry(pinned, entryFor(QStringLiteral("Pat")));
            QFAIL("no error");
        } catch (const runtime::Error& error) {
            QCOMPARE(error.message(), QStringLiteral("The results could not be saved to 731.dat: "
                                                     "the results folder is no longer reachable."));
        }
        // Both folders are checked: the newcomer at the old path must get nothing, and the pinned
        // folder must not be written to under its new name either.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(root.filePath(QStringLiteral("unmounted")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_APPLESS_MAIN(ResultsFileTest)
#include "tst_resultsfile.moc"
