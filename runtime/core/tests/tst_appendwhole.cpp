// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "childprocess.h"
#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/lockfile.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/core/textfile.h"
#include "runtime/testing/testfiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

using namespace runtime;
using namespace std::chrono_literals;

namespace {

// How the pinned folder goes away.
enum class Gone
{
    RenamedAndReplaced,
    Removed,
    MountedOver,
};

// The rows of faultLeavesFileAsItWas(): each is set up, met by one append that must fail, and then
// taken away again. They are not all set at the same point: the small disk is mounted before any
// file is written, the size limit exists only inside a child process, and the rest are put in
// place just before the failing append.
enum class Fault
{
    FolderNotWritable,
    FileNotWritable,
    ReadOnlyFileSystem,
    DiskFull,
    FileSizeLimit,
    LockHeld,
    FolderInPlace,
    FifoInPlace,
};

// A results entry of `size` bytes that shows which append wrote it.
QByteArray entry(char tag, qsizetype size = 3000)
{
    // The markers and line ends take 19 + 17 = 36 bytes, so the result is exactly `size` bytes for
    // any size from 36 up: entry('a') is 2964 times 'a' and 3000 bytes in all. The tests work out
    // file sizes and limits from this.
    return "\r\n--Begin Entry--\r\n" + QByteArray(size - 36, tag) + "\r\n--End Entry--\r\n";
}

// What can be seen of whatever stands at a path: its kind, size and a hash of its bytes.
QByteArray snapshot(const QString& path)
{
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link put in the file's place would show as a
    // change of kind.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "nothing";
    // Only an ordinary file is opened for its bytes; reading a FIFO that has no writer would block
    // the test.
    if (!S_ISREG(info.st_mode))
        return "kind " + QByteArray::number(info.st_mode & S_IFMT);
    return "file of " + QByteArray::number(qint64(info.st_size)) + " bytes, sha256 " +
           QCryptographicHash::hash(contentOf(path), QCryptographicHash::Sha256).toHex();
}

// Turns the outcome into text that can be compared and sent back from a child process: a null
// string for success, otherwise the reason alone. Exceptions other than FileError pass through to
// the caller.
QString appendError(const QString& path, const QByteArray& bytes, const AppendOptions& options = {})
{
    try {
        appendWhole(path, bytes, options);
        return QString();
    } catch (const FileError& error) {
        // The error must name the file that was asked for. One that names a different path gets a
        // prefix, so it can never equal the reason a test expects.
        return error.path() == path ? error.reason()
                                    : QStringLiteral("another path: ") + error.path();
    }
}

// Handed back in place of a reason, so that the caller can skip the row instead of reporting a
// wrong message.
constexpr char cannotDropRoot[] = "cannot drop root";

// Permissions do not bind root: those appends are tried as an unprivileged user.
QString appendErrorUnprivileged(const QString& path, const QByteArray& bytes)
{
    // The user is changed in the child alone, so the test keeps the rights it needs to undo the
    // fault. The reason travels back as UTF-8 bytes, and an empty result means that the append
    // worked.
    return QString::fromUtf8(runInChild([&] {
        if (!becomeUnprivileged())
            return QByteArray(cannotDropRoot);
        return appendError(path, bytes).toUtf8();
    }));
}

// Tries the append in a child process in which no file can be written beyond `limit` bytes. With a
// limit 1000 bytes above the present size, the first 1000 bytes of the entry fit and the rest are
// refused.
QString appendErrorWithSizeLimit(const QString& path, const QByteArray& bytes, rlim_t limit)
{
    return QString::fromUtf8(runInChild([&] {
        // Soft and hard limit are both lowered. An unprivileged process cannot raise its hard
        // limit again, which does not matter here because the limit ends with the child.
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return QByteArray("setrlimit failed");
        QByteArray message = appendError(path, bytes).toUtf8();
        // With a null new action sigaction only reports the present one. SIGXFSZ ends a process by
        // default, so an append that survives the limit must have dealt with the signal; the note
        // added below makes the comparison fail unless the default is back in force afterwards.
        struct sigaction after = {};
        ::sigaction(SIGXFSZ, nullptr, &after);
        if (after.sa_handler != SIG_DFL)
            message += " [SIGXFSZ left changed]";
        return message;
    }));
}

// Returns what mount returns, 0 for success. Without a source the type's name stands in for it, as
// tmpfs has no device behind it; a remount, called with a null type, ignores both.
int mountAt(const QString& folder, const char* type, unsigned long flags, const char* options,
            const QString& source = QString())
{
    const QByteArray target = QFile::encodeName(folder);
    const QByteArray from = source.isEmpty() ? QByteArray(type) : QFile::encodeName(source);
    return ::mount(from.constData(), target.constData(), type, flags, options);
}

// Unmounts what a row mounted over its folder, also when the row fails part way.
struct MountGuard
{
    // Empty while there is nothing to unmount. It is set once a mount has succeeded and cleared by
    // a test that unmounts by itself, so that the destructor does not unmount a second time.
    QByteArray folder;
    // QCOMPARE, QVERIFY and QSKIP return from the test function, so only a destructor is sure to
    // run. MNT_DETACH takes the mount off the path even while a file on it is still open.
    ~MountGuard()
    {
        if (!folder.isEmpty())
            ::umount2(folder.constData(), MNT_DETACH);
    }
};

// Every entry of the folder but "." and "..", by name.
QStringList entriesOf(const QString& folder)
{
    // Hidden and system entries are listed too, so that a stray dot file, FIFO or dangling link
    // left by an append also breaks a comparison.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool dateFile(const QString& path, int ageSeconds)
{
    const timespec when{::time(nullptr) - ageSeconds, 0};
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Another computer's lock file, `ageSeconds` old by its time stamp.
bool placeLockFile(const QString& path, const QByteArray& contents, int ageSeconds)
{
    return writeFile(path, contents) && dateFile(path, ageSeconds);
}

// What a lock file holds that was taken `offsetSeconds` from now by its computer's clock.
QByteArray lockTakenAt(int offsetSeconds)
{
    return "host classroom-pc-3\nprocess 17\ntime " +
           QDateTime::currentDateTimeUtc()
               .addSecs(offsetSeconds)
               .toString(Qt::ISODateWithMs)
               .toLatin1() +
           "\n";
}

// What can stand at the lock file's name that is no lock file.
enum class Stray
{
    LinkToFile,
    LinkToNothing,
    Folder,
    Fifo,
};

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Stray)
Q_DECLARE_METATYPE(Gone)

class AppendWholeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Finds out once whether file systems can be mounted; rows that need it are skipped otherwise.
    // The order of the conditions matters: mounts may be made private only after unshare has given
    // this process its own mount namespace, or the setting would change the whole system.
    void initTestCase()
    {
        // Mounts made here vanish with this process and are seen by no other.
        m_canMount = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    // Qt Test calls this before each test function and each data row, so every case starts with an
    // empty folder of its own. Replacing m_root deletes the folder of the case before.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        // An unprivileged user must reach the folder to meet the fault set for it.
        QVERIFY(QFile::setPermissions(m_root->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
        // A folder below the temporary one, so that a test can rename it, remove it or mount over
        // it while the temporary folder itself stays.
        m_folder = m_root->filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkdir(m_folder));
        m_path = m_folder + QStringLiteral("/731.dat");
    }

    void createsMissingFile()
    {
        // The umask can only be read by setting it, so it is set to a passing value and put back
        // at once.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        appendWhole(m_path, entry('a'));
        QCOMPARE(contentOf(m_path), entry('a'));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
        // The new file is expected to honour the umask: 0644 under a mask of 022, 0600 under 077.
        QCOMPARE(info.st_mode & 0777, 0644 & ~mask);
    }

    // Appends four entries of different lengths, 1097 to 1100 bytes, and checks after each that
    // the bytes before it hash as they did and that the file is exactly the entries so far, in
    // order.
    void keepsEarlierBytes()
    {
        QByteArray expected;
        for (const char tag : {'a', 'b', 'c', 'd'}) {
            const QByteArray before =
                QCryptographicHash::hash(expected, QCryptographicHash::Sha256);
            appendWhole(m_path, entry(tag, 1000 + tag));
            const QByteArray now = contentOf(m_path);
            QCOMPARE(
                QCryptographicHash::hash(now.first(expected.size()), QCryptographicHash::Sha256),
                before);
            expected += entry(tag, 1000 + tag);
            QCOMPARE(now, expected);
        }
    }

    void givesBackSignalDisposition()
    {
        // A handler that does nothing stands for one the program had set itself; the append must
        // put back this very handler and not the default.
        struct sigaction own = {};
        own.sa_handler = [](int) {};
        struct sigaction previous = {};
        QCOMPARE(::sigaction(SIGXFSZ, &own, &previous), 0);
        appendWhole(m_path, entry('a'));
        // One call does both: it reads the disposition the append left and restores the one from
        // before the test, ahead of the check that may end the function.
        struct sigaction after = {};
        ::sigaction(SIGXFSZ, &previous, &after);
        QVERIFY(after.sa_handler == own.sa_handler);
    }

    void waitsForLockGivenUpInTime()
    {
        // The file has to exist before another process can hold a lock on it.
        appendWhole(m_path, entry('a'));
        QElapsedTimer waited;
        LockHolder other(QFile::encodeName(m_path), 300);
        // The clock starts only after the holder was made, so a part of its 300 ms may already
        // have passed; the bound of 250 ms below allows for that.
        waited.start();
        QVERIFY(other.holding());
        appendWhole(m_path, entry('b'), AppendOptions{5s});
        QVERIFY2(waited.elapsed() >= 250, "appended while the lock was held");
        QCOMPARE(contentOf(m_path), entry('a') + entry('b'));
    }

    // Another computer holds the lock file: the append waits for it to go, with the screens
    // answering meanwhile, and gives up once the wait has passed, leaving it untouched.
    void waitsForAnotherComputersLockFile()
    {
        const QString lock = m_path + QStringLiteral(".lock");
        const QByteArray theirs = "host classroom-pc-12\nprocess 4242\n";
        // Stamped as of now, so that age gives no ground for breaking it.
        QVERIFY(placeLockFile(lock, theirs, 0));
        QElapsedTimer waited;
        waited.start();
        int pauses = 0;
        // The append calls this while it waits, and the lock file is removed from inside the call.
        // An append that waited without calling it would never see the lock go and would fail
        // after 5 s.
        AppendOptions options{.lockWait = 5s, .pause = [&](std::chrono::milliseconds step) {
                                  ++pauses;
                                  std::this_thread::sleep_for(step);
                                  if (waited.elapsed() >= 300)
                                      QFile::remove(lock);
                              }};
        appendWhole(m_path, entry('a'), options);
        QVERIFY2(waited.elapsed() >= 250, "appended while another computer held the lock file");
        QVERIFY(pauses > 0);
        QCOMPARE(contentOf(m_path), entry('a'));
        // The folder holds the results file alone, so the append has left no lock file of its own
        // either.
        QCOMPARE(entriesOf(m_folder), QStringList{QStringLiteral("731.dat")});

        // Five seconds old and not removed by anyone this time: still a live lock, so the append
        // must give up after 300 ms and leave both files as they are.
        QVERIFY(placeLockFile(lock, theirs, 5));
        QCOMPARE(appendError(m_path, entry('b'), AppendOptions{300ms}),
                 QStringLiteral("another program kept it locked."));
        QCOMPARE(contentOf(lock), theirs);
        QCOMPARE(contentOf(m_path), entry('a'));
    }

    // A lock file left by a computer switched off mid-append is broken once the server's
    // clock makes it older than the bound, and nothing is left of it; its age is never told
    // by the time written in it, nor by this computer's clock. One dated by a clock far ahead
    // of the server's was never dated by the server, and is broken too.
    void breaksStaleLockFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("stale");
        QTest::newRow("left 31 s ago") << lockTakenAt(-31) << 31 << true;
        QTest::newRow("left before its contents were written") << QByteArray() << 31 << true;
        QTest::newRow("left 31 s ago by a computer 10 minutes fast")
            << lockTakenAt(600) << 31 << true;
        QTest::newRow("dated 10 minutes ahead of the server") << lockTakenAt(600) << -600 << true;
        QTest::newRow("written to 5 s ago, taken an hour ago") << lockTakenAt(-3600) << 5 << false;
        QTest::newRow("just taken by a computer 31 s slow") << lockTakenAt(-31) << 0 << false;
        QTest::newRow("dated 20 s ahead of the server") << lockTakenAt(0) << -20 << false;
    }
    void breaksStaleLockFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, age);
        QFETCH(bool, stale);
        const QString lock = m_path + QStringLiteral(".lock");
        QVERIFY(placeLockFile(lock, contents, age));
        if (!stale) {
            QCOMPARE(appendError(m_path, entry('a'), AppendOptions{300ms}),
                     QStringLiteral("another program kept it locked."));
            QCOMPARE(contentOf(lock), contents);
            return;
        }
        QElapsedTimer waited;
        waited.start();
        appendWhole(m_path, entry('a'), AppendOptions{.lockWait = 5s, .staleLockAge = 30s});
        QVERIFY2(waited.elapsed() < 1000, "waited for a stale lock file");
        QCOMPARE(contentOf(m_path), entry('a'));
        QCOMPARE(entriesOf(m_folder), QStringList{QStringLiteral("731.dat")});
    }

    // The holder writes its lock file again while it holds it, so the server dates it anew:
    // a lock held for long is never taken for one left behind.
    void holderKeepsItsLockFileFresh()
    {
        appendWhole(m_path, entry('a'));
        const QString lock = m_path + QStringLiteral(".lock");
        const PinnedFolder folder(m_folder);
        {
            LockFile held(
                folder, QStringLiteral("731.dat"), m_path,
                {.deadline = std::chrono::steady_clock::now() + 1s, .refreshEvery = 100ms});
            QVERIFY(dateFile(lock, 40));
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo(lock).lastModified().secsTo(QDateTime::currentDateTime()) < 5, 2000);
            QCOMPARE(appendError(m_path, entry('b'), AppendOptions{300ms}),
                     QStringLiteral("another program kept it locked."));
            QVERIFY(held.stillHeld());
        }
        QCOMPARE(entriesOf(m_folder), QStringList{QStringLiteral("731.dat")});
    }

    // Something that is no lock file at the lock file's name is never waited for, followed,
    // or removed: the append says at once what must be removed, and works once it is.
    void strayLockNameIsNamed_data()
    {
        QTest::addColumn<Stray>("stray");
        QTest::newRow("a link to a file") << Stray::LinkToFile;
        QTest::newRow("a link to nothing") << Stray::LinkToNothing;
        QTest::newRow("a folder") << Stray::Folder;
        QTest::newRow("a FIFO") << Stray::Fifo;
    }
    void strayLockNameIsNamed()
    {
        QFETCH(Stray, stray);
        const QString lock = m_path + QStringLiteral(".lock");
        const QString elsewhere = m_root->filePath(QStringLiteral("elsewhere"));
        QVERIFY(writeFile(elsewhere, "not a lock"));
        const QByteArray native = QFile::encodeName(lock);
        switch (stray) {
        case Stray::LinkToFile:
            QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), native.constData()), 0);
            break;
        case Stray::LinkToNothing:
            QCOMPARE(::symlink("nowhere", native.constData()), 0);
            break;
        case Stray::Folder:
            QVERIFY(QDir().mkdir(lock));
            break;
        case Stray::Fifo:
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
            break;
        }
        const QByteArray before = snapshot(lock);
        QElapsedTimer waited;
        waited.start();
        try {
            appendWhole(m_path, entry('a'), AppendOptions{5s});
            QFAIL("appended with no lock file");
        } catch (const LockNameTaken& error) {
            QCOMPARE(error.lockName(), QStringLiteral("731.dat.lock"));
            QCOMPARE(error.reason(),
                     QStringLiteral("731.dat.lock in its folder is not a lock file and must be "
                                    "removed."));
        }
        QVERIFY2(waited.elapsed() < 1000, "waited for something that is no lock file");
        QCOMPARE(snapshot(lock), before);
        QCOMPARE(contentOf(elsewhere), QByteArray("not a lock"));
        QCOMPARE(contentOf(m_path), QByteArray());

        QVERIFY(stray == Stray::Folder ? QDir().rmdir(lock) : QFile::remove(lock));
        appendWhole(m_path, entry('a'));
        QCOMPARE(contentOf(m_path), entry('a'));
    }

    // A link at the file's name is never written through, whatever it leads to; a folder
    // reached through a link is written to as any other.
    void neverWritesThroughALink()
    {
        const QString elsewhere = m_root->filePath(QStringLiteral("teachers-own.txt"));
        QVERIFY(writeFile(elsewhere, "marks\n"));
        QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(),
                           QFile::encodeName(m_path).constData()),
                 0);
        QCOMPARE(appendError(m_path, entry('a')),
                 QStringLiteral("it is a link to a file elsewhere, and nothing is written "
                                "through a link."));
        QCOMPARE(contentOf(elsewhere), QByteArray("marks\n"));
        QVERIFY(QFile::remove(m_path));

        const QString linked = m_root->filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(m_folder, linked));
        appendWhole(linked + QStringLiteral("/731.dat"), entry('a'));
        QCOMPARE(contentOf(m_path), entry('a'));
    }

    // Bytes that may have landed already are looked for past the length given, also across
    // the pieces the file is read in, and only there.
    void looksForBytesAlreadyThere_data()
    {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("appended");
        QTest::newRow("landed after the length")
            << qsizetype(3000) << true << qint64(3000) << false;
        QTest::newRow("landed across a piece's end")
            << qsizetype((1 << 20) - 1500) << true << qint64(0) << false;
        QTest::newRow("not there") << qsizetype(3000) << false << qint64(0) << true;
        QTest::newRow("the same bytes, before the length")
            << qsizetype(3000) << true << qint64(3001) << true;
    }
    void looksForBytesAlreadyThere()
    {
        QFETCH(qsizetype, before);
        QFETCH(bool, landed);
        QFETCH(qint64, after);
        QFETCH(bool, appended);
        const QByteArray ours = entry('n');
        QByteArray former(before, 'x');
        if (landed)
            former += ours + entry('t');
        QVERIFY(writeFile(m_path, former));
        AppendOptions options;
        options.presentAfter = after;
        QCOMPARE(appendWhole(m_path, ours, options),
                 appended ? AppendOutcome::Appended : AppendOutcome::AlreadyThere);
        QCOMPARE(contentOf(m_path), appended ? former + ours : former);
    }

    // The lock file is never taken for the results file by the name rule, in any spelling.
    void lockFileIsNoResultsFile()
    {
        // No results file exists, only 731.dat.lock. Both spellings must therefore come back as
        // they were given, which is the answer for a name without a match.
        QVERIFY(placeLockFile(m_path + QStringLiteral(".lock"), "host a\n", 0));
        for (const QString& name : {QStringLiteral("731.DAT"), QStringLiteral("731.dat")})
            QCOMPARE(resolveFileName(QDir(m_folder), name), QDir(m_folder).filePath(name));
    }

    // A writer the locks did not keep out (a share that keeps none) appends after this
    // append's part-written entry: its bytes stay, and the learner hears that the entry may
    // be incomplete. Cutting back to the length seen first would take them off.
    void failedAppendLeavesAnotherWritersBytes()
    {
        const QByteArray former = entry('a');
        appendWhole(m_path, former);
        const QByteArray theirs = entry('t');
        const QByteArray ours = entry('n', 80000);
        const QByteArray message = runInChild([&] {
            // The file has 3000 bytes and may grow to 4000, so 1000 of the 80000 bytes are written
            // before the write is refused.
            const rlim_t limit = rlim_t(former.size()) + 1000;
            // The hard limit stays unlimited, unlike in appendErrorWithSizeLimit(), because the
            // child has to raise its soft limit again below.
            const rlimit fileSize{limit, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                return QByteArray("setrlimit failed");
            AppendOptions options;
            // Called after the part-written entry and before the append has dealt with the
            // failure. The limit is lifted first, as otherwise the other writer's bytes would be
            // refused too.
            options.afterWrite = [&] {
                const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &unlimited);
                appendToFile(m_path, theirs);
            };
            return appendError(m_path, ours, options).toUtf8();
        });
        QCOMPARE(message,
                 QByteArray("the file has grown too large. Its last entry may be incomplete."));
        // 3000 + 1000 + 3000 bytes: the earlier entry, the part that fitted, and the other
        // writer's entry, all kept.
        QCOMPARE(contentOf(m_path), former + ours.first(1000) + theirs);
        QCOMPARE(entriesOf(m_folder), QStringList{QStringLiteral("731.dat")});
    }

    // The folder pinned before the share went: nothing is written to whatever now stands
    // at its path, and the reason says the folder is gone.
    void refusesFolderNoLongerReachable_data()
    {
        QTest::addColumn<Gone>("gone");
        QTest::newRow("renamed, another folder made at its path") << Gone::RenamedAndReplaced;
        QTest::newRow("removed") << Gone::Removed;
        QTest::newRow("another file system mounted at its path") << Gone::MountedOver;
    }
    void refusesFolderNoLongerReachable()
    {
        QFETCH(Gone, gone);
        if (gone == Gone::MountedOver && !m_canMount)
            QSKIP("no file system can be mounted here");
        // Pinned while the folder is still in place; everything below changes what its path leads
        // to afterwards.
        const PinnedFolder folder(m_folder);
        // An append that works first, so that the later refusal can only come from the change to
        // the folder.
        appendWhole(folder, QStringLiteral("731.dat"), entry('a'));
        QVERIFY(folder.isReachable());

        MountGuard mounted;
        const QString aside = m_root->filePath(QStringLiteral("aside"));
        switch (gone) {
        case Gone::RenamedAndReplaced:
            // The pinned folder lives on under another name while its old path leads to a new,
            // empty one.
            QVERIFY(QDir().rename(m_folder, aside));
            QVERIFY(QDir().mkdir(m_folder));
            break;
        case Gone::Removed:
            QVERIFY(QDir(m_folder).removeRecursively());
            break;
        case Gone::MountedOver:
            QCOMPARE(mountAt(m_folder, "tmpfs", 0, "size=1m,mode=0755"), 0);
            // Recorded only after the mount succeeded, as a failed comparison has already left the
            // function.
            mounted.folder = QFile::encodeName(m_folder);
            break;
        }
        QVERIFY(!folder.isReachable());
        try {
            appendWhole(folder, QStringLiteral("731.dat"), entry('b'));
            QFAIL("appended to a folder that is gone");
        } catch (const FolderUnreachable& error) {
            QCOMPARE(error.reason(), QStringLiteral("its folder is no longer reachable."));
        }
        // Whatever took the folder's place must still be empty. After a removal there is no folder
        // to list.
        if (gone != Gone::Removed)
            QCOMPARE(entriesOf(m_folder), QStringList());
        // Nor may the entry follow the pinned folder to its new name: the file there still holds
        // the first entry alone.
        if (gone == Gone::RenamedAndReplaced)
            QCOMPARE(contentOf(aside + QStringLiteral("/731.dat")), entry('a'));
    }

    // Each fault: the plain reason, nothing earlier changed, no part of the entry left,
    // and once the fault is gone the next append works (no lock left behind).
    void faultLeavesFileAsItWas_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder not writable")
            << Fault::FolderNotWritable
            << QStringLiteral("you are not allowed to create files in this folder.");
        QTest::newRow("file not writable")
            << Fault::FileNotWritable << QStringLiteral("you are not allowed to write to it.");
        QTest::newRow("read-only file system")
            << Fault::ReadOnlyFileSystem << QStringLiteral("this folder is read-only.");
        QTest::newRow("disk full part-way")
            << Fault::DiskFull << QStringLiteral("the disk is full.");
        QTest::newRow("file size limit part-way")
            << Fault::FileSizeLimit << QStringLiteral("the file has grown too large.");
        QTest::newRow("lock held by another process")
            << Fault::LockHeld << QStringLiteral("another program kept it locked.");
        QTest::newRow("folder in the file's place")
            << Fault::FolderInPlace
            << QStringLiteral("there is a folder of that name in its place.");
        QTest::newRow("FIFO in the file's place")
            << Fault::FifoInPlace << QStringLiteral("it is not an ordinary file.");
    }
    // One course for all rows: write earlier entries where the row allows it, set the fault, take
    // a snapshot, append and compare the reason and the snapshot, then remove the fault and append
    // the same entry again.
    void faultLeavesFileAsItWas()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        const bool needsMount = fault == Fault::ReadOnlyFileSystem || fault == Fault::DiskFull;
        if (needsMount && !m_canMount)
            QSKIP("no file system can be mounted here");
        MountGuard mounted;
        // Mounted before the earlier entries are written, because a mount hides what was in the
        // folder until then. The read-only row is the other way round and mounts after them.
        if (fault == Fault::DiskFull) {
            QCOMPARE(mountAt(m_folder, "tmpfs", 0, "size=64k,mode=0755"), 0);
            mounted.folder = QFile::encodeName(m_folder);
        }

        QByteArray former;
        // These rows need the path free: the first must fail at creating the file, the other two
        // put something else there.
        if (fault != Fault::FolderNotWritable && fault != Fault::FolderInPlace &&
            fault != Fault::FifoInPlace) {
            // 3000 + 13000 = 16000 bytes, which leave less than 50000 of the 65536 bytes on the
            // small disk.
            former = entry('a') + entry('b', 13000);
            appendWhole(m_path, former);
        }
        // Larger than the room left on the small disk, so that the write stops part way.
        const QByteArray newEntry = entry('n', 80000);

        std::unique_ptr<LockHolder> other;
        switch (fault) {
        case Fault::FolderNotWritable:
            // Others keep the right to read and enter, so that the unprivileged user gets as far
            // as creating the file and fails there.
            QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther));
            break;
        case Fault::FileNotWritable:
            QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadOther));
            break;
        case Fault::ReadOnlyFileSystem:
            // The folder is bound onto itself to make a mount of its own. A second call is needed
            // because Linux ignores the read-only flag while it makes a bind mount. The guard is
            // set between the two, so that a failing remount is undone as well.
            QCOMPARE(mountAt(m_folder, nullptr, MS_BIND, nullptr, m_folder), 0);
            mounted.folder = QFile::encodeName(m_folder);
            QCOMPARE(mountAt(m_folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
            break;
        case Fault::LockHeld:
            other = std::make_unique<LockHolder>(QFile::encodeName(m_path));
            QVERIFY(other->holding());
            break;
        case Fault::FolderInPlace:
            QVERIFY(QDir().mkdir(m_path));
            break;
        case Fault::FifoInPlace:
            QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0644), 0);
            break;
        case Fault::DiskFull:
        case Fault::FileSizeLimit:
            break;
        }

        // Taken with the fault in place, since a folder or FIFO at the path is part of what the
        // append must leave alone.
        const QByteArray before = snapshot(m_path);
        QString message;
        QElapsedTimer waited;
        waited.start();
        switch (fault) {
        case Fault::FolderNotWritable:
        case Fault::FileNotWritable:
            message = appendErrorUnprivileged(m_path, newEntry);
            if (message == QLatin1String(cannotDropRoot))
                QSKIP("cannot run as an unprivileged user here");
            break;
        case Fault::FileSizeLimit:
            // The limit is 16000 + 1000 = 17000 bytes, so 1000 bytes of the new entry reach the
            // file and have to be taken off again for the snapshot to match.
            message = appendErrorWithSizeLimit(m_path, newEntry, former.size() + 1000);
            break;
        case Fault::LockHeld:
            message = appendError(m_path, newEntry, AppendOptions{300ms});
            QVERIFY2(waited.elapsed() >= 250, "gave up without waiting for the lock");
            break;
        default:
            message = appendError(m_path, newEntry);
            break;
        }
        QCOMPARE(message, reason);
        QCOMPARE(snapshot(m_path), before);
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".lock")));

        switch (fault) {
        case Fault::FolderNotWritable:
            QVERIFY(QFile::setPermissions(m_folder,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            break;
        case Fault::FileNotWritable:
            QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
            break;
        case Fault::ReadOnlyFileSystem:
            // The file system itself was never read-only, only this mount of it, so unmounting
            // brings back a writable folder with the same file.
            QCOMPARE(::umount(mounted.folder.constData()), 0);
            mounted.folder.clear();
            break;
        case Fault::DiskFull:
            // A remount keeps the files. The larger size is needed because 16000 + 80000 = 96000
            // bytes would not fit into 64k.
            QCOMPARE(mountAt(m_folder, "tmpfs", MS_REMOUNT, "size=1m"), 0);
            break;
        case Fault::LockHeld:
            other->release();
            break;
        case Fault::FolderInPlace:
            QVERIFY(QDir().rmdir(m_path));
            break;
        case Fault::FifoInPlace:
            QVERIFY(QFile::remove(m_path));
            break;
        // Nothing to undo: the limit was set in the child and ended with it.
        case Fault::FileSizeLimit:
            break;
        }
        // The same entry must now go in, which a lock left by the failed append would prevent. The
        // null string stands for success.
        QCOMPARE(appendError(m_path, newEntry, AppendOptions{1s}), QString());
        QCOMPARE(contentOf(m_path), former + newEntry);
    }

private:
    // Set once by initTestCase(); the rows that mount something are skipped when it is false.
    bool m_canMount = false;
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    // Path of the results file. init() does not create the file, so a test that needs earlier
    // contents writes them itself.
    QString m_path;
};

QTEST_GUILESS_MAIN(AppendWholeTest)
#include "tst_appendwhole.moc"
