// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "appendentry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Starts 16 helper processes that append to one file at the same time, then reads the file as a
// row of entries of fixed size. Because the size is fixed, an entry that was torn or mixed with
// another shows at once as a block that does not parse, and the number in each entry shows whether
// one is missing, repeated or out of order.
class ConcurrentAppendTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Many drill modules finishing at the same moment: every entry whole, in each
    // writer's order, none lost or doubled.
    void everyEntryWhole()
    {
        constexpr int writers = 16;
        constexpr int entriesEach = 200;
        constexpr int size = 3000; // about a results entry
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("731.dat"));

        QElapsedTimer timer;
        timer.start();
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int writer = 0; writer < writers; ++writer) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QStringLiteral(APPEND_HELPER),
                           {path, QString::number(writer), QString::number(entriesEach),
                            QString::number(size)});
            QVERIFY2(process->waitForStarted(), qPrintable(process->errorString()));
            processes.push_back(std::move(process));
        }
        // Done only after every process has started, so that none sees the end of its input before
        // the last one runs.
        for (const auto& process : processes)
            process->closeWriteChannel();
        for (const auto& process : processes) {
            QVERIFY(process->waitForFinished(120000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
        qInfo("%d x %d appends in %lld ms", writers, entriesEach, timer.elapsed());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // 16 x 200 x 3000 = 9,600,000 bytes; a lost or doubled entry would change the sum.
        QCOMPARE(bytes.size(), qsizetype(writers) * entriesEach * size);
        // The number expected next from each writer. Entries of different writers may alternate
        // freely, but after writer 3's entry 0 its next one must be 1.
        std::vector<int> nextNumber(writers, 0);
        for (qsizetype at = 0; at < bytes.size(); at += size) {
            int writer = -1;
            int number = -1;
            const QByteArray entry = bytes.mid(at, size);
            QVERIFY2(parseAppendEntry(entry, size, writer, number),
                     qPrintable(QStringLiteral("no whole entry at byte %1").arg(at)));
            // Checked before the value is used as an index.
            QVERIFY(writer >= 0 && writer < writers);
            QCOMPARE(number, nextNumber[writer]);
            ++nextNumber[writer];
        }
        for (int writer = 0; writer < writers; ++writer)
            QCOMPARE(nextNumber[writer], entriesEach);
    }
};

QTEST_GUILESS_MAIN(ConcurrentAppendTest)
#include "tst_concurrentappend.moc"
