// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/pinnedfolder.h"
#include "runtime/testing/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using runtime::PinnedFolder;

class PinnedFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void currentDirectoryIsTheFolderStartedInWhateverItsPathLeadsToWhenLookedAt();
    void copiesPinAnewFromManyThreadsAtOnce();

private:
    QTemporaryDir m_scratch;
    QString m_folder;
    QString m_aside;
    QString m_previousFolder;
};

void PinnedFolderTest::init()
{
    QVERIFY(m_scratch.isValid());
    m_folder = m_scratch.filePath(QStringLiteral("class"));
    m_aside = m_scratch.filePath(QStringLiteral("class-aside"));
    QVERIFY(QDir().mkpath(m_folder));
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder));
}

void PinnedFolderTest::cleanup()
{
    QDir::setCurrent(m_previousFolder);
    QDir(m_folder).removeRecursively();
    QDir(m_aside).removeRecursively();
}

// The current directory is held at the start without being looked at; what it is (device,
// inode) is taken from the folder held, so a folder put at its path in between is never
// taken for it, however late it is first looked at.
void PinnedFolderTest::currentDirectoryIsTheFolderStartedInWhateverItsPathLeadsToWhenLookedAt()
{
    const PinnedFolder folder = PinnedFolder::currentDirectory();
    QCOMPARE(folder.path(), QDir::cleanPath(m_folder));
    QVERIFY(QDir().rename(m_folder, m_aside));
    QVERIFY(QDir().mkdir(m_folder));
    QVERIFY(runtime::writeFile(QDir(m_aside).filePath(QStringLiteral("731.dat")), "held\r\n"));

    QVERIFY(!folder.isReachable());
    QVERIFY(QFile::exists(QDir(folder.pinnedPath()).filePath(QStringLiteral("731.dat"))));

    // A folder of the same kind at its path (a share mounted again) is taken up, and the
    // current directory moves along.
    PinnedFolder copy = folder;
    QVERIFY(copy.repin());
    QVERIFY(folder.isReachable());
    QVERIFY(!QFile::exists(QDir(folder.pinnedPath()).filePath(QStringLiteral("731.dat"))));
    QCOMPARE(QDir::current().canonicalPath(), QDir(m_folder).canonicalPath());
}

// Workers of several screens pin one folder anew at once while it goes and comes back:
// each ends with the folder at its path, and a folder never leads elsewhere.
void PinnedFolderTest::copiesPinAnewFromManyThreadsAtOnce()
{
    const PinnedFolder folder(m_folder);
    QVERIFY(runtime::writeFile(QDir(m_folder).filePath(QStringLiteral("first")), ""));
    std::atomic<bool> going{true};
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i) {
        workers.emplace_back([copy = folder, &going]() mutable {
            while (going) {
                copy.repin();
                copy.isReachable();
                copy.resolve(QStringLiteral("731.DAT"));
            }
        });
    }
    for (int round = 0; round < 50; ++round) {
        QVERIFY(QDir().rename(m_folder, m_aside));
        QVERIFY(QDir().mkdir(m_folder));
        QTest::qSleep(1);
        QVERIFY(QDir(m_aside).removeRecursively());
    }
    going = false;
    for (std::thread& worker : workers)
        worker.join();
    PinnedFolder copy = folder;
    QVERIFY(copy.repin());
    QVERIFY(runtime::writeFile(QDir(m_folder).filePath(QStringLiteral("last")), ""));
    QVERIFY(QFile::exists(QDir(folder.pinnedPath()).filePath(QStringLiteral("last"))));
}

QTEST_GUILESS_MAIN(PinnedFolderTest)
#include "tst_pinnedfolder.moc"
