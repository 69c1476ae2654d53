// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "childprocess.h"
#include "runtime/core/deliverer.h"
#include "runtime/core/outbox.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/core/textfile.h"
#include "runtime/testing/testfiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace runtime;
using namespace std::chrono_literals;

namespace {

QByteArray entry(int number)
{
    return "\r\n--Begin Entry--\r\nrun " + QByteArray::number(number) + '\n' +
           QByteArray(3000, char('a' + number % 26)) + "\r\n--End Entry--\r\n";
}

// How often `bytes` stand in `file`.
qsizetype timesIn(const QByteArray& file, const QByteArray& bytes)
{
    return file.count(bytes);
}

} // namespace

Q_DECLARE_METATYPE(runtime::AppendFailure)

class OutboxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        m_outbox = m_root->filePath(QStringLiteral("outbox"));
        m_folder = m_root->filePath(QStringLiteral("class"));
        QVERIFY(QDir().mkdir(m_folder));
        m_file = m_folder + QStringLiteral("/731.dat");
    }

    // A kept append is whole under its own name at once, nothing else is left beside it, it
    // is counted for its own folder only, and only this user may read it.
    void keepsWholeForItsFolder()
    {
        const Outbox outbox(m_outbox);
        const QString first = outbox.keep(m_folder, QStringLiteral("731.dat"), -1, entry(1));
        const QString second =
            outbox.keep(m_folder + QStringLiteral("/"), QStringLiteral("731.dat"), -1, entry(2));
        outbox.keep(m_root->filePath(QStringLiteral("other")), QStringLiteral("731.dat"), -1,
                    entry(3));
        QCOMPARE(outbox.keptCount(m_folder), 2);
        QCOMPARE(outbox.itemsFor(m_folder), (QStringList{first, second}));
        QCOMPARE(
            QDir(m_outbox).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            3);
        QCOMPARE(QFile::permissions(m_outbox) & 0x0077, QFileDevice::Permissions());
        const auto claim = Outbox::claim(first);
        QVERIFY(claim);
        QCOMPARE(claim->bytes(), entry(1));
        QCOMPARE(claim->fileName(), QStringLiteral("731.dat"));
        QCOMPARE(claim->folder(), m_folder);
        QCOMPARE(claim->lengthBefore(), qint64(-1));
        QVERIFY(claim->setLengthBefore(1234567));
        QCOMPARE(Outbox::claim(second)->lengthBefore(), qint64(-1));
    }

    // What a crash could leave (a part written under the name kept appends are written to
    // first, or a kept append cut short) is neither counted nor delivered, and never removed.
    void halfKeptIsNeverDelivered()
    {
        const Outbox outbox(m_outbox);
        const QString kept = outbox.keep(m_folder, QStringLiteral("731.dat"), -1, entry(1));
        const QByteArray whole = contentOf(kept);
        QVERIFY(writeFile(kept, whole.first(whole.size() - 10)));
        const QString part = QDir(m_outbox).filePath(QStringLiteral(".x.part"));
        QVERIFY(writeFile(part, whole));
        QCOMPARE(outbox.keptCount(m_folder), 1);
        const DeliveryRound round = deliverKept(outbox, PinnedFolder(m_folder), {});
        QVERIFY(round.delivered.isEmpty());
        QCOMPARE(contentOf(m_file), QByteArray());
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(QFileInfo::exists(part));
    }

    // Exactly once: a kept append whose bytes are in the file past the length recorded (a
    // write that landed after all) is dropped without adding it again; one that is not is
    // added; the same bytes before that length are another run's and do not count.
    void deliversExactlyOnce_data()
    {
        QTest::addColumn<bool>("landed");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("expected");
        QTest::newRow("not there") << false << true << 1;
        QTest::newRow("landed after all") << true << true << 1;
        QTest::newRow("there, but no write of it could have landed") << true << false << 2;
    }
    void deliversExactlyOnce()
    {
        QFETCH(bool, landed);
        QFETCH(bool, recorded);
        QFETCH(int, expected);
        const Outbox outbox(m_outbox);
        const QByteArray earlier = entry(7);
        QVERIFY(writeFile(m_file, earlier + (landed ? entry(1) + entry(2) : QByteArray())));
        outbox.keep(m_folder, QStringLiteral("731.DAT"), recorded ? earlier.size() : -1, entry(1));
        const DeliveryRound round = deliverKept(outbox, PinnedFolder(m_folder), {});
        QCOMPARE(round.delivered.size(), 1);
        QVERIFY(!round.failure);
        QCOMPARE(timesIn(contentOf(m_file), entry(1)), expected);
        QCOMPARE(outbox.keptCount(m_folder), 0);
        QVERIFY(contentOf(m_file).startsWith(earlier));
    }

    // A program that ends between adding a kept append and removing it (here a child that
    // stops there): the next round finds the bytes past the length it recorded first, and
    // drops the copy.
    void crashBetweenAppendAndRemoval()
    {
        const Outbox outbox(m_outbox);
        QVERIFY(writeFile(m_file, entry(7)));
        outbox.keep(m_folder, QStringLiteral("731.dat"), -1, entry(1));
        const QByteArray said = runInChild([&] {
            deliverKept(outbox, PinnedFolder(m_folder), {},
                        [](const PinnedFolder& folder, const QString& name, const QByteArray& bytes,
                           const AppendOptions& options) {
                            appendWhole(folder, name, bytes, options);
                            ::_exit(0);
                            return AppendOutcome::Appended;
                        });
            return QByteArray("not stopped");
        });
        QVERIFY(said.isEmpty());
        QCOMPARE(outbox.keptCount(m_folder), 1);
        QCOMPARE(timesIn(contentOf(m_file), entry(1)), 1);

        const DeliveryRound round = deliverKept(outbox, PinnedFolder(m_folder), {});
        QCOMPARE(round.delivered.size(), 1);
        QCOMPARE(outbox.keptCount(m_folder), 0);
        QCOMPARE(contentOf(m_file), entry(7) + entry(1));
    }

    // Two deliverers at once on one outbox (the drill and the launcher of one computer):
    // each kept append is claimed by one of them, and lands once.
    void twoDeliverersAtOnce()
    {
        const Outbox outbox(m_outbox);
        constexpr int Kept = 40;
        for (int n = 0; n < Kept; ++n)
            outbox.keep(m_folder, QStringLiteral("731.dat"), -1, entry(n));
        QStringList delivered[2];
        std::thread other(
            [&] { delivered[1] = deliverKept(outbox, PinnedFolder(m_folder), {}).delivered; });
        delivered[0] = deliverKept(outbox, PinnedFolder(m_folder), {}).delivered;
        other.join();
        QCOMPARE(delivered[0].size() + delivered[1].size(), Kept);
        const QByteArray file = contentOf(m_file);
        for (int n = 0; n < Kept; ++n)
            QCOMPARE(timesIn(file, entry(n)), 1);
        qsizetype whole = 0;
        for (int n = 0; n < Kept; ++n)
            whole += entry(n).size();
        QCOMPARE(file.size(), whole);
        QCOMPARE(outbox.keptCount(m_folder), 0);
    }

    // A round stops at the first that cannot be added, says why, and drops nothing.
    void failedRoundDropsNothing()
    {
        const Outbox outbox(m_outbox);
        outbox.keep(m_folder, QStringLiteral("731.dat"), -1, entry(1));
        outbox.keep(m_folder, QStringLiteral("731.dat"), -1, entry(2));
        QVERIFY(QDir().mkdir(m_file));
        const DeliveryRound round = deliverKept(outbox, PinnedFolder(m_folder), {});
        QVERIFY(round.delivered.isEmpty());
        QVERIFY(round.failure);
        QCOMPARE(round.failure->reason,
                 QStringLiteral("there is a folder of that name in its place."));
        QCOMPARE(outbox.keptCount(m_folder), 2);
    }

    // The Deliverer: an append that cannot be made now is kept, with why; once the folder
    // can be written, what is kept goes in by itself, oldest first.
    void delivererKeepsAndDelivers()
    {
        QVERIFY(QDir().mkdir(m_file));
        Deliverer deliverer(m_folder, Outbox(m_outbox), {.retryEvery = 100ms});
        QSignalSpy kept(&deliverer, &Deliverer::kept);
        QSignalSpy delivered(&deliverer, &Deliverer::delivered);
        deliverer.append(QStringLiteral("731.dat"), entry(1));
        QVERIFY(deliverer.appendUnderWay());
        QTRY_COMPARE(kept.size(), 1);
        QVERIFY(!deliverer.appendUnderWay());
        const auto failure = kept.first().at(0).value<AppendFailure>();
        QCOMPARE(failure.kind, AppendFailure::Kind::Other);
        QCOMPARE(failure.fileName, QStringLiteral("731.dat"));
        QCOMPARE(Outbox(m_outbox).keptCount(m_folder), 1);

        QVERIFY(QDir().rmdir(m_file));
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(delivered.first().at(0).toStringList(),
                 QStringList{kept.first().at(1).toString()});
        QCOMPARE(contentOf(m_file), entry(1));
        QCOMPARE(Outbox(m_outbox).keptCount(m_folder), 0);
    }

    // A folder that has gone and comes back at its path (a share mounted again) is pinned
    // anew, and what was kept while it was away is delivered there.
    void folderThatComesBackIsPinnedAnew()
    {
        Deliverer deliverer(m_folder, Outbox(m_outbox), {.retryEvery = 100ms});
        QSignalSpy appended(&deliverer, &Deliverer::appended);
        QSignalSpy kept(&deliverer, &Deliverer::kept);
        deliverer.append(QStringLiteral("731.dat"), entry(1));
        QTRY_COMPARE(appended.size(), 1);

        const QString away = m_root->filePath(QStringLiteral("away"));
        QVERIFY(QDir().rename(m_folder, away));
        deliverer.append(QStringLiteral("731.dat"), entry(2));
        QTRY_COMPARE(kept.size(), 1);
        QCOMPARE(kept.first().at(0).value<AppendFailure>().kind, AppendFailure::Kind::Unreachable);

        QVERIFY(QDir().mkdir(m_folder));
        QTRY_COMPARE(Outbox(m_outbox).keptCount(m_folder), 0);
        QCOMPARE(contentOf(m_file), entry(2));
        QCOMPARE(contentOf(away + QStringLiteral("/731.dat")), entry(1));
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_outbox;
    QString m_folder;
    QString m_file;
};

QTEST_GUILESS_MAIN(OutboxTest)
#include "tst_outbox.moc"
