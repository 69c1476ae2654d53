// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary reader against the rule it keeps: whatever happens to the file, within two
// seconds it shows what one read of the file's current bytes gives.
#include "runtime/core/error.h"
#include "summary/core/summaryreader.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace summary;

Q_DECLARE_METATYPE(summary::SummaryFilter)

namespace {

QDateTime at(int day, int minute = 0)
{
    return QDateTime(QDate(2026, 9, day), QTime(9, 0).addSecs(60 * minute), Qt::UTC);
}

// Everything the window shows of a summary, as one text, so two can be compared whole.
QString shown(const ClassSummary& summary, int unreadable)
{
    QString text = summaryLine(summary, unreadable) + u'\n';
    for (const LearnerSummary& learner : summary.learners)
        text += QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                    .arg(learner.name)
                    .arg(learner.runs)
                    .arg(learner.latest)
                    .arg(learner.best)
                    .arg(oneDecimal(learner.average), summaryDateText(learner.firstRun),
                         summaryDateText(learner.lastRun));
    for (const QuestionSummary& question : summary.questions)
        text +=
            QStringLiteral("%1:%2 %3 %4\n")
                .arg(question.slot)
                .arg(question.wrong)
                .arg(commonWrongText(question.commonWrong),
                     discriminationText(summary.discrimination[std::size_t(question.slot - 1)]));
    return text + QString::number(summary.runs.size());
}

// What one read of the file as it is now gives: the summary shown, or why there is none.
struct FreshRead
{
    QString summary;
    QString problem;
};

FreshRead freshRead(const QString& folder, const SummaryFilter& filter = {})
{
    ResultsFollower follower{QDir(folder), QStringLiteral("731.DAT")};
    try {
        if (follower.readMore() == ResultsFollower::Outcome::Missing)
            return {shown(summarize(follower.store(), filter), 0),
                    QStringLiteral("No results yet")};
    } catch (const runtime::Error& error) {
        return {QString(), error.message()};
    }
    const auto readBack = [&follower](std::span<const int> runs, const WrongAnswerTaker& take) {
        follower.readWrongAnswers(runs, take);
    };
    return {shown(summarize(follower.store(), filter, readBack), follower.unreadableEntries()),
            QString()};
}

// A reader under test, with what it last told.
class Watched
{
public:
    explicit Watched(const QString& folder, ReadSizes sizes = {})
        : reader(QDir(folder), QStringLiteral("731.DAT"), nullptr, sizes)
    {
        QObject::connect(&reader, &SummaryReader::summaryChanged, [this] { problem.clear(); });
        QObject::connect(&reader, &SummaryReader::readFailed,
                         [this](const QString& words) { problem = words; });
    }

    bool settle()
    {
        return QTest::qWaitFor([this] { return !reader.isReading(); }, 10000);
    }
    // The summary shown, or the words shown instead.
    FreshRead told() const
    {
        if (!problem.isEmpty() && !problem.startsWith(QStringLiteral("No results yet")))
            return {QString(), problem};
        return {shown(reader.summary(), reader.unreadableEntries()),
                problem.isEmpty() ? QString() : QStringLiteral("No results yet")};
    }

    SummaryReader reader;
    QString problem;
};

bool sameAsFresh(const Watched& watched, const QString& folder, const SummaryFilter& filter = {})
{
    const FreshRead fresh = freshRead(folder, filter);
    const FreshRead told = watched.told();
    if (told.summary == fresh.summary && told.problem == fresh.problem)
        return true;
    qWarning("shown:\n%s\n%s\nfresh:\n%s\n%s", qPrintable(told.summary.left(600)),
             qPrintable(told.problem), qPrintable(fresh.summary.left(600)),
             qPrintable(fresh.problem));
    return false;
}

// A results entry of one of a few learners, with some wrong answers drawn from a few texts.
QByteArray randomEntry(QRandomGenerator& random, int run)
{
    static const QStringList names{QStringLiteral("Ana"), QStringLiteral(" ana "),
                                   QStringLiteral("Lee"), QStringLiteral("Zo\u00eb"),
                                   QStringLiteral("x--Begin Entry--")};
    static const QStringList answers{QStringLiteral("for"), QStringLiteral("FOUR"), QString(),
                                     QStringLiteral("too")};
    QMap<int, QString> wrong;
    for (int i = int(random.bounded(4)); i > 0; --i)
        wrong.insert(1 + int(random.bounded(54)), answers.value(int(random.bounded(4))));
    return summaryEntry(names.value(int(random.bounded(names.size()))), at(1 + run % 20, run % 50),
                        wrong);
}

// Makes `path` unreadable in a way that holds for root too: a folder in its place.
void replaceByFolder(const QString& path)
{
    QFile::remove(path);
    QDir().mkdir(path);
}

// Puts the file back in the folder's place, with `bytes`.
bool putBack(const QString& path, const QByteArray& bytes)
{
    return !QFileInfo(path).isDir() || (QDir().rmdir(path) && writeFile(path, bytes));
}

} // namespace

class SummaryReaderTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void agreesWithAFreshReadWhateverHappensToTheFile_data();
    void agreesWithAFreshReadWhateverHappensToTheFile();
    void noticesABackupCopiedOverTheFile();
    void aSpellingTiedInTheClassListIsItsLearnerAtOnce();
    void showsFiguresAgainOncePermissionIsBack();
    void anEndLineWithoutItsLineEndIsNoEnd();
    void aPipeInTheFilesPlaceStallsNothing();
    void splitReadsStartAtLineStarts();
    void answerCapsCountTheSameHoweverTheFileIsSplit();
    void aReadStoppedAmongItsPartsGoesOnWhereItStopped();
    void partsWithinOneLongLineHoldNothing_data();
    void partsWithinOneLongLineHoldNothing();
    void aRefreshHoldsWhatCameOutAlikeInTheMemoryBefore_data();
    void aRefreshHoldsWhatCameOutAlikeInTheMemoryBefore();
    void filterChangedDuringARead();
    void destroyedDuringARead();
    void everyReadIsMadeByAWorker();

private:
    QString path() const { return m_folder->filePath(QStringLiteral("731.dat")); }

    std::optional<QTemporaryDir> m_folder;
};

void SummaryReaderTest::init()
{
    m_folder.emplace();
}

void SummaryReaderTest::cleanup()
{
    m_folder.reset();
}

// Random bytes, random splits and random file operations; after each, what a look finds
// is compared with a fresh read. Small parts make even these small files be read in parts.
void SummaryReaderTest::agreesWithAFreshReadWhateverHappensToTheFile_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<qint64>("partBytes");
    QTest::addColumn<SummaryFilter>("filter");
    QTest::newRow("seed 1, parts of 2 MiB")
        << 1u << ResultsFollower::DefaultPartBytes << SummaryFilter();
    QTest::newRow("seed 2, parts of 700 bytes") << 2u << qint64(700) << SummaryFilter();
    QTest::newRow("seed 3, parts of 3,000 bytes, days 3 to 9")
        << 3u << qint64(3000) << SummaryFilter{.from = QDate(2026, 9, 3), .to = QDate(2026, 9, 9)};
    QTest::newRow("seed 4, parts of 900 bytes, learner \"an\"")
        << 4u << qint64(900) << SummaryFilter{.learnerText = QStringLiteral("an")};
}

void SummaryReaderTest::agreesWithAFreshReadWhateverHappensToTheFile()
{
    QFETCH(quint32, seed);
    QFETCH(qint64, partBytes);
    QFETCH(SummaryFilter, filter);
    QRandomGenerator random(seed);
    Watched watched(m_folder->path(), {.partBytes = partBytes});
    watched.reader.setFilter(filter);
    watched.reader.follow();
    QVERIFY(watched.settle());
    QByteArray bytes;   // what the file holds, or held before it was made unreadable
    QByteArray pending; // the rest of an entry written in pieces
    int run = 0;
    for (int step = 0; step < 120; ++step) {
        const auto choice = random.bounded(100);
        QString operation;
        if (choice < 78 || (choice >= 86 && choice < 93))
            QVERIFY(putBack(path(), bytes));
        if (choice < 40) {
            operation = QStringLiteral("append");
            if (pending.isEmpty())
                for (int i = int(random.bounded(1, 6)); i > 0; --i)
                    pending += randomEntry(random, run++);
            const qsizetype cut = qsizetype(random.bounded(1, int(pending.size()) + 1));
            bytes += pending.left(cut);
            pending.remove(0, cut);
            QVERIFY(appendToFile(path(), bytes.right(cut)));
        } else if (choice < 50) {
            operation = QStringLiteral("truncate");
            bytes.truncate(qsizetype(random.bounded(int(bytes.size()) + 1)));
            pending.clear();
            QVERIFY(writeFile(path(), bytes));
        } else if (choice < 60) {
            operation = QStringLiteral("rewrite in place");
            QByteArray other;
            for (int i = int(random.bounded(1, 8)); i > 0; --i)
                other += randomEntry(random, run++);
            bytes = other;
            pending.clear();
            QVERIFY(writeFile(path(), bytes));
        } else if (choice < 70) {
            operation = QStringLiteral("replace");
            bytes.prepend(randomEntry(random, run++));
            bytes.append(randomEntry(random, run++));
            pending.clear();
            const QString other = m_folder->filePath(QStringLiteral("new.dat"));
            QVERIFY(writeFile(other, bytes));
            QVERIFY(::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(path()).constData()) == 0);
        } else if (choice < 78) {
            operation = QStringLiteral("delete");
            QFile::remove(path());
            bytes.clear();
            pending.clear();
        } else if (choice < 86) {
            operation = QStringLiteral("unreadable");
            replaceByFolder(path());
        } else if (choice < 93) {
            operation = QStringLiteral("bytes that are no entry");
            const char* odd[] = {"--Begin Entry--\r\n", "--End Entry--", "\r", "\n", "x\r\n",
                                 "\xff\xfe\r\n"};
            bytes += odd[random.bounded(6)];
            QVERIFY(writeFile(path(), bytes));
        } else {
            operation = QStringLiteral("nothing");
        }
        watched.reader.checkForChange();
        QVERIFY(watched.settle());
        watched.reader.rescan();
        QVERIFY(watched.settle());
        if (!sameAsFresh(watched, m_folder->path(), filter))
            QFAIL(qPrintable(QStringLiteral("after step %1 (%2)").arg(step).arg(operation)));
    }
}

// The backup has as many bytes as the file, so that only its bytes tell it apart.
void SummaryReaderTest::noticesABackupCopiedOverTheFile()
{
    QByteArray backup;
    QByteArray later;
    for (int run = 0; run < 40; ++run) {
        backup += summaryEntry(QStringLiteral("Ana"), at(1, run));
        later += summaryEntry(QStringLiteral("Lee"), at(2, run));
    }
    QVERIFY(writeFile(path(), later));
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.settle());
    QVERIFY(sameAsFresh(watched, m_folder->path()));

    const QString backupPath = m_folder->filePath(QStringLiteral("backup.dat"));
    QVERIFY(writeFile(backupPath, backup));
    QVERIFY(writeFile(path(), backup)); // as cp does: the same file, rewritten
    QTRY_COMPARE_WITH_TIMEOUT(watched.reader.summary().learners.value(0).name,
                              QStringLiteral("Ana"), 2500);
    QVERIFY(sameAsFresh(watched, m_folder->path()));
}

// Tying a spelling in CLASS.TXT sums the file up again, the two spellings one learner under
// the list's; untying it parts them again.
void SummaryReaderTest::aSpellingTiedInTheClassListIsItsLearnerAtOnce()
{
    QVERIFY(writeFile(path(), summaryEntry(QStringLiteral("Conor Byrne"), at(1)) +
                                  summaryEntry(QStringLiteral("Connor Byrne"), at(2))));
    const QString list = m_folder->filePath(QStringLiteral("CLASS.TXT"));
    QVERIFY(writeFile(list, "Conor Byrne\r\n"));
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.settle());
    QCOMPARE(watched.reader.summary().learners.size(), 2);

    QVERIFY(writeFile(list, "Conor Byrne = Connor Byrne\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(watched.reader.summary().learners.size(), 1, 2500);
    QCOMPARE(watched.reader.summary().learners[0].name, QStringLiteral("Conor Byrne"));
    QCOMPARE(watched.reader.summary().learners[0].runs, 2);

    QVERIFY(writeFile(list, "Conor Byrne\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(watched.reader.summary().learners.size(), 2, 2500);
}

void SummaryReaderTest::showsFiguresAgainOncePermissionIsBack()
{
    QVERIFY(writeFile(path(), summaryEntry(QStringLiteral("Ana"), at(1))));
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.settle());
    const QByteArray native = QFile::encodeName(path());
    QCOMPARE(::chmod(native.constData(), 0), 0);
    // Root reads whatever the permissions: the read is made as nobody meanwhile.
    const bool root = ::geteuid() == 0;
    QVERIFY(::chmod(QFile::encodeName(m_folder->path()).constData(), 0755) == 0);
    if (root)
        QCOMPARE(::seteuid(65534), 0);
    watched.reader.rescan();
    QVERIFY(watched.settle());
    if (root)
        QCOMPARE(::seteuid(0), 0);
    QVERIFY2(watched.problem.contains(QStringLiteral("not allowed")), qPrintable(watched.problem));

    QCOMPARE(::chmod(native.constData(), 0644), 0);
    QTRY_VERIFY_WITH_TIMEOUT(watched.problem.isEmpty(), 2500);
    QVERIFY(sameAsFresh(watched, m_folder->path()));
    QVERIFY(watched.told().summary.startsWith(QStringLiteral("1 run by 1 learner")));
}

void SummaryReaderTest::anEndLineWithoutItsLineEndIsNoEnd()
{
    const QByteArray entry = summaryEntry(QStringLiteral("Ana"), at(1));
    QVERIFY(writeFile(path(), entry.chopped(2))); // "--End Entry--" without CR LF
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.settle());
    QCOMPARE(watched.reader.summary().runCount, 0);
    QVERIFY(sameAsFresh(watched, m_folder->path()));
    // The line goes on: no end after all.
    QVERIFY(appendToFile(path(), "X\r\n"));
    watched.reader.checkForChange();
    QVERIFY(watched.settle());
    QCOMPARE(watched.reader.summary().runCount, 0);
    QVERIFY(sameAsFresh(watched, m_folder->path()));
}

// Nothing opens the pipe in a way that waits for a writer: the reader tells why it cannot
// read, and reads the file once it is back.
void SummaryReaderTest::aPipeInTheFilesPlaceStallsNothing()
{
    QVERIFY(writeFile(path(), summaryEntry(QStringLiteral("Ana"), at(1))));
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.settle());
    QVERIFY(QFile::remove(path()));
    QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0644), 0);
    watched.reader.rescan();
    QVERIFY(watched.settle());
    QVERIFY(sameAsFresh(watched, m_folder->path()));
    QVERIFY(!watched.problem.isEmpty());
    QVERIFY(QFile::remove(path()));
    QVERIFY(writeFile(path(), summaryEntry(QStringLiteral("Lee"), at(2))));
    watched.reader.checkForChange();
    QVERIFY(watched.settle());
    QVERIFY(sameAsFresh(watched, m_folder->path()));
    QCOMPARE(watched.reader.summary().learners.value(0).name, QStringLiteral("Lee"));
}

// Names that end in "--Begin Entry--", read in parts of every size around the entry's:
// some part starts right before those words, which must not start an entry there.
void SummaryReaderTest::splitReadsStartAtLineStarts()
{
    QByteArray bytes;
    for (int run = 0; run < 60; ++run)
        bytes += summaryEntry(QStringLiteral("Ana--Begin Entry--"), at(1, run));
    QVERIFY(writeFile(path(), bytes));
    const FreshRead fresh = freshRead(m_folder->path());
    QVERIFY(fresh.summary.startsWith(QStringLiteral("60 runs by 1 learner\n")) ||
            fresh.summary.startsWith(QStringLiteral("60 runs by 1 learner,")));
    for (qint64 partBytes = 2000; partBytes < 2100; partBytes += 7) {
        Watched watched(m_folder->path(), {.partBytes = partBytes});
        watched.reader.follow();
        QVERIFY(watched.settle());
        QVERIFY2(sameAsFresh(watched, m_folder->path()), qPrintable(QString::number(partBytes)));
    }
}

// More distinct wrong answers to slot 1 than a slot keeps, the commonest given late.
void SummaryReaderTest::answerCapsCountTheSameHoweverTheFileIsSplit()
{
    QByteArray bytes;
    for (int run = 0; run < ResultsStore::MaxAnswersPerSlot + 300; ++run) {
        const QString answer =
            run % 3 == 0 ? QStringLiteral("FOR") : QStringLiteral("A%1").arg(run, 5, 36);
        bytes += summaryEntry(QStringLiteral("Ana"), at(1 + run % 28), {{1, answer}});
    }
    QVERIFY(writeFile(path(), bytes));
    for (const qint64 partBytes : {qint64(100000), qint64(700000)}) {
        Watched watched(m_folder->path(), {.partBytes = partBytes});
        watched.reader.follow();
        QVERIFY(watched.settle());
        QVERIFY(sameAsFresh(watched, m_folder->path()));
        QCOMPARE(watched.reader.summary().questions[0].commonWrong.value(0).text,
                 QStringLiteral("FOR"));
    }
}

// A read in many parts, stopped after so many looks at its stop check: what it took holds,
// and the next read goes on after it (the same store, not one started again) to what a read
// in one go gives.
void SummaryReaderTest::aReadStoppedAmongItsPartsGoesOnWhereItStopped()
{
    QByteArray bytes;
    for (int run = 0; run < 3000; ++run)
        bytes += summaryEntry(QStringLiteral("Learner %1").arg(run % 70), at(1 + run % 20, run),
                              {{1 + run % 54, QStringLiteral("for")}});
    QVERIFY(writeFile(path(), bytes));
    ResultsFollower whole{QDir(m_folder->path()), QStringLiteral("731.DAT")};
    whole.readMore();
    const auto runsOf = [](const ResultsStore& store) {
        QStringList runs;
        for (const RunRecord& run : store.runs())
            runs.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(run.offset)
                            .arg(store.learners()[run.learner].key)
                            .arg(run.rightBits)
                            .arg(run.completedAt.toString(Qt::ISODate)));
        return runs;
    };
    bool wentOnFromWithin = false;
    for (const int looks : {1, 40, 400, 4000}) {
        ResultsFollower follower{QDir(m_folder->path()), QStringLiteral("731.DAT"), 3000};
        std::atomic<int> looked{0};
        follower.readMore({.stopped = [&] { return ++looked > looks; }});
        const int generation = follower.generation();
        const qint64 stoppedAt = follower.readOffset();
        wentOnFromWithin |= stoppedAt > 0 && stoppedAt < bytes.size();
        follower.readMore();
        QCOMPARE(follower.generation(), generation);
        QCOMPARE(runsOf(follower.store()), runsOf(whole.store()));
        QCOMPARE(follower.unreadableEntries(), 0);
    }
    QVERIFY(wentOnFromWithin);
}

// Bytes without a line end that span many parts (a stray file's, or a torn copy's): the
// parts inside them hold nothing, the part they start in reads them once, and the entries
// around them count as a read in one go counts them.
void SummaryReaderTest::partsWithinOneLongLineHoldNothing_data()
{
    QTest::addColumn<QByteArray>("tail"); // after the long line
    QTest::newRow("entries after it") << QByteArray("\n");
    QTest::newRow("a CR before them") << QByteArray("\r");
    QTest::newRow("the file ends in it") << QByteArray();
}

void SummaryReaderTest::partsWithinOneLongLineHoldNothing()
{
    QFETCH(QByteArray, tail);
    QByteArray before;
    for (int run = 0; run < 40; ++run)
        before += summaryEntry(QStringLiteral("Ana"), at(1, run));
    QByteArray after;
    if (!tail.isEmpty()) {
        for (int run = 40; run < 80; ++run)
            after += summaryEntry(QStringLiteral("Lee"), at(2, run));
    }
    QVERIFY(writeFile(path(), before + QByteArray(60000, 'x') + tail + after));
    for (const qint64 partBytes : {qint64(700), qint64(5000)}) {
        Watched watched(m_folder->path(), {.partBytes = partBytes});
        watched.reader.follow();
        QVERIFY(watched.settle());
        QVERIFY2(sameAsFresh(watched, m_folder->path()), qPrintable(QString::number(partBytes)));
        QCOMPARE(watched.reader.summary().runCount, tail.isEmpty() ? 40 : 80);
    }
}

void SummaryReaderTest::aRefreshHoldsWhatCameOutAlikeInTheMemoryBefore_data()
{
    QTest::addColumn<int>("changedRun"); // rewritten with another time; -1 for none
    QTest::addColumn<bool>("appended");
    QTest::newRow("unchanged") << -1 << false;
    QTest::newRow("a run rewritten") << 1500 << false;
    QTest::newRow("a run appended") << -1 << true;
}

// A Refresh reads the file again; what comes out the same as before is held once, so an
// unchanged district's file costs little new memory. Runs and learners enough for three
// chunks, each run a learner's own.
void SummaryReaderTest::aRefreshHoldsWhatCameOutAlikeInTheMemoryBefore()
{
    QFETCH(int, changedRun);
    QFETCH(bool, appended);
    constexpr int ChunkSize = int(SharedChunks<RunRecord>::ChunkSize);
    constexpr int Runs = 2 * ChunkSize + 100;
    const auto entry = [](int run, int minute) {
        return summaryEntry(QStringLiteral("Learner %1").arg(run), at(1 + run % 20, minute),
                            {{1 + run % 54, QStringLiteral("for")}});
    };
    QByteArray bytes;
    for (int run = 0; run < Runs; ++run)
        bytes += entry(run, 0);
    QVERIFY(writeFile(path(), bytes));
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.settle());
    const SummarySnapshot before = watched.reader.snapshot();

    if (changedRun >= 0) {
        bytes.clear();
        for (int run = 0; run < Runs; ++run)
            bytes += entry(run, run == changedRun ? 30 : 0);
        QVERIFY(writeFile(path(), bytes));
    }
    if (appended)
        QVERIFY(writeFile(path(), bytes + entry(Runs, 0)));
    watched.reader.refresh();
    QVERIFY(watched.settle());
    const SummarySnapshot after = watched.reader.snapshot();
    QVERIFY(after.store != before.store);
    QVERIFY(sameAsFresh(watched, m_folder->path()));

    // The first chunks come out alike in every case; the changed run's do not.
    const ResultsStore& was = *before.store;
    const ResultsStore& is = *after.store;
    QVERIFY(is.runs().sharesItemWith(was.runs(), 0));
    QVERIFY(is.learners().sharesItemWith(was.learners(), 0));
    QVERIFY(after.summary->learners.sharesItemWith(before.summary->learners, 0));
    QVERIFY(after.summary->activity.sharesItemWith(before.summary->activity, 0));
    const int last = Runs - 1;
    QCOMPARE(is.runs().sharesItemWith(was.runs(), last), !appended);
    if (changedRun >= 0) {
        QVERIFY(!is.runs().sharesItemWith(was.runs(), changedRun));
        QVERIFY(!is.learners().sharesItemWith(was.learners(), changedRun));
        // Its learners' names are held once all the same.
        QCOMPARE(is.learners()[changedRun].key.constData(),
                 was.learners()[changedRun].key.constData());
        QCOMPARE(is.learners()[changedRun + 1].latestName.constData(),
                 was.learners()[changedRun + 1].latestName.constData());
        QVERIFY(!after.summary->learners.sharesItemWith(before.summary->learners, changedRun));
        QCOMPARE(is.runs()[changedRun].completedAt, at(1 + changedRun % 20, 30));
        QCOMPARE(was.runs()[changedRun].completedAt, at(1 + changedRun % 20, 0));
    }
    if (appended) {
        QCOMPARE(is.runs().size(), Runs + 1);
        QCOMPARE(was.runs().size(), Runs);
        QVERIFY(is.learners().sharesItemWith(was.learners(), 2 * ChunkSize - 1));
    }

    // A run appended later goes into a copy of the shared chunk: the store before stays as
    // it was.
    const qsizetype runsBefore = was.runs().size();
    const qint64 lastOffsetBefore = was.runs().back().offset;
    QFile file(path());
    QVERIFY(file.open(QIODevice::Append));
    file.write(entry(Runs + 1, 0));
    file.close();
    watched.reader.rescan();
    QVERIFY(watched.settle());
    QCOMPARE(watched.reader.store().runs().size(), is.runs().size() + 1);
    QCOMPARE(was.runs().size(), runsBefore);
    QCOMPARE(was.runs().back().offset, lastOffsetBefore);
    QVERIFY(sameAsFresh(watched, m_folder->path()));
}

void SummaryReaderTest::filterChangedDuringARead()
{
    QByteArray bytes;
    for (int run = 0; run < 3000; ++run)
        bytes += summaryEntry(run % 2 ? QStringLiteral("Ana") : QStringLiteral("Lee"), at(1, run));
    QVERIFY(writeFile(path(), bytes));
    Watched watched(m_folder->path(), {.partBytes = 1000000});
    watched.reader.follow();
    QVERIFY(watched.reader.isReading());
    const SummaryFilter lee{.learnerText = QStringLiteral("lee")};
    watched.reader.setFilter(lee);
    QVERIFY(watched.settle());
    QVERIFY(sameAsFresh(watched, m_folder->path(), lee));
    QCOMPARE(watched.reader.summary().runCount, 1500);
}

void SummaryReaderTest::destroyedDuringARead()
{
    QByteArray bytes;
    for (int run = 0; run < 3000; ++run)
        bytes += summaryEntry(QStringLiteral("Ana"), at(1, run));
    QVERIFY(writeFile(path(), bytes));
    auto reader =
        std::make_unique<SummaryReader>(QDir(m_folder->path()), QStringLiteral("731.dat"));
    reader->follow();
    QVERIFY(reader->isReading());
    QElapsedTimer clock;
    clock.start();
    reader.reset();
    QVERIFY(clock.elapsed() < 2000);
}

// Whatever asks for a read, the file is looked at on a worker, never on the calling thread,
// whose window would stop while a share does not answer: even one appended entry, and a look
// that finds nothing new.
void SummaryReaderTest::everyReadIsMadeByAWorker()
{
    const QByteArray entry = summaryEntry(QStringLiteral("Ana"), at(1));
    QVERIFY(writeFile(path(), entry));
    Watched watched(m_folder->path());
    watched.reader.follow();
    QVERIFY(watched.reader.isReading());
    QVERIFY(watched.settle());
    QCOMPARE(watched.reader.summary().runCount, 1);
    const std::shared_ptr<const ClassSummary> before = watched.reader.snapshot().summary;
    const std::shared_ptr<const ResultsStore> storeBefore = watched.reader.snapshot().store;
    const std::vector<std::function<void()>> asks{
        [&] { watched.reader.checkForChange(); }, [&] { watched.reader.rescan(); },
        [&] { watched.reader.setFilter({.learnerText = QStringLiteral("an")}); },
        [&] { watched.reader.refresh(); }};
    for (const auto& ask : asks) {
        QVERIFY(appendToFile(path(), entry));
        const int runs = watched.reader.summary().runCount;
        ask();
        QVERIFY(watched.reader.isReading());
        QCOMPARE(watched.reader.summary().runCount, runs); // not done at once on this thread
        QVERIFY(watched.settle());
        QCOMPARE(watched.reader.summary().runCount, runs + 1);
        QVERIFY(sameAsFresh(watched, m_folder->path(), watched.reader.filter()));
    }
    watched.reader.checkForChange(); // nothing new
    QVERIFY(watched.reader.isReading());
    QVERIFY(watched.settle());
    // What was handed out never changed meanwhile, though its learner's row and record did.
    QCOMPARE(before->runCount, 1);
    QCOMPARE(before->learners[0].runs, 1);
    QCOMPARE(watched.reader.summary().learners[0].runs, 5);
    QCOMPARE(storeBefore->runs().size(), qsizetype(1));
    QCOMPARE(storeBefore->learners()[0].latestRun, at(1));
}

QTEST_GUILESS_MAIN(SummaryReaderTest)
#include "tst_summaryreader.moc"
