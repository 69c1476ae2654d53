// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/error.h"
#include "summary/core/classlist.h"
#include "summary/core/classstanding.h"
#include "summary/core/classsummary.h"
#include "summary/core/namematch.h"
#include "summary/core/resultsfollower.h"
#include "summary/core/runanswers.h"
#include "summary/testing/summaryfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace summary;

namespace {

// Nine o'clock UTC on a day of one fixed month, so a smaller `day` is an earlier run and the tests
// can name days by number alone.
QDateTime at(int day)
{
    return QDateTime(QDate(2026, 9, day), QTime(9, 0), Qt::UTC);
}

// Slots 1 to `count` each get the answer "x", so the count sets the score: with 54 slots,
// wrongIn(30) leaves 24 right (44 %), wrongIn(40) leaves 14 (26 %) and wrongIn(1) leaves 53 (98
// %).
QMap<int, QString> wrongIn(int count)
{
    QMap<int, QString> wrong;
    for (int slot = 1; slot <= count; ++slot)
        wrong.insert(slot, QStringLiteral("x"));
    return wrong;
}

// Anna keeps running well; Ben ran once, below 70 %, on the 2nd; Cara ran well on the
// 3rd only; Dan is not on the class list; a run without a name is below 70 %.
QByteArray classFile()
{
    // The second Anna run is spelled " anna ", so it counts as hers only if blanks and letter case
    // are ignored. It is also what keeps her in range when the days start on the 5th. The run
    // without a name must turn up in none of the lists that standing() expects.
    return summaryEntry(QStringLiteral("Anna"), at(1)) +
           summaryEntry(QStringLiteral("Ben"), at(2), wrongIn(30)) +
           summaryEntry(QString(), at(2), wrongIn(30)) +
           summaryEntry(QStringLiteral("Cara"), at(3)) +
           summaryEntry(QStringLiteral(" anna "), at(10), wrongIn(1)) +
           summaryEntry(QStringLiteral("Dan"), at(10), wrongIn(40));
}

// A list of one name, to keep the rows of standing_data() short.
QStringList names(QStringView name)
{
    return {name.toString()};
}

// Set against classFile(): "ANNA" differs from the file's spelling in letter case, Eve has no run
// at all, and Dan, who ran, is left out. The expected names in standing_data() hang on these
// differences.
const ClassList theClass(QStringList{QStringLiteral("ANNA"), QStringLiteral("Ben"),
                                     QStringLiteral("Cara"), QStringLiteral("Eve")});

} // namespace

// Qt Test runs each private slot as a test, and takes the rows for a test from the slot of the
// same name ending in _data. Tests that touch files make their own temporary folders and share
// just constant data, so none needs another to have run before it.
class ClassListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAreTrimmedAndEachKeptOnce();
    void savedWholeAndReadBack();
    void foundInAnyLetterCase();
    void spellingsTiedToANameAreSavedOnItsLine();
    void aTiedSpellingIsItsListNamesLearner();
    void learnersNotOnTheListWithTheirNearMatch();
    void missingOrUnreadableList_data();
    void missingOrUnreadableList();
    void aListThatCannotBeSavedSaysWhy();
    void aLinkInTheListsPlaceIsNotWrittenThrough();
    void standing_data();
    void standing();
    void standingLinesNameOnlyWhatHasNames();
};

void ClassListTest::namesAreTrimmedAndEachKeptOnce()
{
    // The third entry is the first one again but for letter case and blanks, so it is dropped and
    // the spelling that came first stays. Empty and blank entries leave no name.
    const ClassList list(QStringList{QStringLiteral("  Noah Smith "), QString(),
                                     QStringLiteral("noah   smith"), QStringLiteral("   "),
                                     QStringLiteral("Zoë")});
    QCOMPARE(list.names(), (QStringList{QStringLiteral("Noah Smith"), QStringLiteral("Zoë")}));
    // contains() takes a learner key, not a typed name, so what is looked up must go through
    // learnerKey() first.
    QVERIFY(list.contains(ResultsStore::learnerKey(QStringLiteral("NOAH  SMITH"))));
    // Part of a listed name is no match.
    QVERIFY(!list.contains(ResultsStore::learnerKey(QStringLiteral("Noah"))));
    // The saved form is UTF-8 with CRLF after each name, the last one included.
    QCOMPARE(list.bytes(), QByteArray("Noah Smith\r\nZo\xC3\xAB\r\n"));
}

void ClassListTest::savedWholeAndReadBack()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    saveClassList(dir, theClass);
    // In a folder without a list, the new file gets its name in capitals.
    QCOMPARE(runtime::contentOf(dir.filePath(QStringLiteral("CLASS.TXT"))),
             QByteArray("ANNA\r\nBen\r\nCara\r\nEve\r\n"));
    const ClassListRead read = readClassList(dir);
    QCOMPARE(read.status, ClassListRead::Status::Read);
    QVERIFY(read.list == theClass);

    // Saving again replaces the whole list; no temporary file is left behind.
    saveClassList(dir, ClassList(QStringList{QStringLiteral("Ben")}));
    QCOMPARE(readClassList(dir).list.names(), QStringList{QStringLiteral("Ben")});
    // Hidden files are asked for too, or a leftover whose name starts with a dot would go unseen.
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CLASS.TXT")});
}

void ClassListTest::foundInAnyLetterCase()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Written by an editor on another computer: LF line ends, Windows-1252, no last line end.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("class.txt")), "Ren\xE9\nBen\r\n\r\nCara"));
    // The byte E9 before a line end is not valid UTF-8, so the reader has to fall back to
    // Windows-1252 to get the é. Mixed line ends and the blank line must not add names.
    const ClassListRead read = readClassList(dir);
    QCOMPARE(read.status, ClassListRead::Status::Read);
    QCOMPARE(read.list.names(),
             (QStringList{QStringLiteral("René"), QStringLiteral("Ben"), QStringLiteral("Cara")}));
    // Saving goes to the file already there under its own letter case. A second CLASS.TXT beside
    // it would leave two lists in one folder. The content does change form: é becomes the two
    // bytes C3 A9, and line ends become CRLF.
    saveClassList(dir, read.list);
    QCOMPARE(dir.entryList(QDir::Files), QStringList{QStringLiteral("class.txt")});
    QCOMPARE(runtime::contentOf(dir.filePath(QStringLiteral("class.txt"))),
             QByteArray("Ren\xC3\xA9\r\nBen\r\nCara\r\n"));
}

// A line "Conor Byrne = Connor Byrne" is the name Conor Byrne with a spelling tied to it; a
// spelling that is another name of the list, its own name, or tied already is left out, and
// "A=B" stays one name.
void ClassListTest::spellingsTiedToANameAreSavedOnItsLine()
{
    // Traced: BEN is Ben's own name, and Ben in Cara's line is another listed name, so both are
    // left out. The second Conor line adds its spelling to the first one's. " = Nobody" has no
    // name before the mark and goes altogether. Kara is tied to Cara by the time Dan's line comes,
    // so Dan stays without a spelling.
    const ClassList list(
        texts({"Conor Byrne = Connor Byrne", "Rosa García", "Ben = BEN", "Cara = Ben = Kara",
               "conor  byrne = Conor Byrn", "Ann=Anne", " = Nobody", "Dan = Kara"}));
    QCOMPARE(list.names(), texts({"Conor Byrne", "Rosa García", "Ben", "Cara", "Ann=Anne", "Dan"}));
    QCOMPARE(list.lines(), texts({"Conor Byrne = Connor Byrne = Conor Byrn", "Rosa García", "Ben",
                                  "Cara = Kara", "Ann=Anne", "Dan"}));
    const LearnerTies& ties = list.ties();
    // keyOf() leads a tied spelling to the key of its list name; a name without ties gets its own
    // key.
    QCOMPARE(ties.keyOf(QStringLiteral(" CONNOR byrne")), QStringLiteral("conor byrne"));
    QCOMPARE(ties.keyOf(QStringLiteral("Kara")), QStringLiteral("cara"));
    QCOMPARE(ties.keyOf(QStringLiteral("Ben")), QStringLiteral("ben"));
    QCOMPARE(ties.listNameOf(QStringLiteral("conor byrne")), QStringLiteral("Conor Byrne"));
    // Ben is on the list but has no spelling tied to him, and for such a name the result is a null
    // string.
    QVERIFY(ties.listNameOf(QStringLiteral("ben")).isNull());

    // withTie() finds the name by its key, so the capitals still reach "Rosa García", whose
    // spelling on the list stays as it was.
    const ClassList tied =
        ClassList(texts({"Rosa García", "Ben"}))
            .withTie(QStringLiteral("ROSA GARCÍA"), QStringLiteral("Rosa Garca"));
    // The literal is split because a hex escape takes in all hex digits that follow: joined,
    // "\xAD" and "a" would be read as one escape.
    QCOMPARE(tied.bytes(), QByteArray("Rosa Garc\xC3\xAD"
                                      "a = Rosa Garca\r\nBen\r\n"));
    // lines() must hold all there is to a list, ties included, since reading a saved file builds
    // the list from such lines.
    QCOMPARE(ClassList(tied.lines()), tied);
    // This spelling is already Rosa's. A refused tie gives back an equal list, not an error.
    QCOMPARE(tied.withTie(QStringLiteral("Ben"), QStringLiteral("rosa garca")), tied);
    // A typed name holding the mark would come back as two other spellings: it is not tied.
    QCOMPARE(tied.withTie(QStringLiteral("Ben"), QStringLiteral("Bob = Alice")), tied);
    QCOMPARE(tied.withTie(QStringLiteral("Ben"), QStringLiteral("  ")), tied);
    // Equality takes in the ties: the same names without them make a different list.
    QVERIFY(!(tied == ClassList(tied.names())));

    QTemporaryDir folder;
    saveClassList(QDir(folder.path()), tied);
    QCOMPARE(readClassList(QDir(folder.path())).list, tied);
}

// Runs of a tied spelling are one learner with the runs of the list's spelling, in every tab,
// named as the list names them; their answers are read back as any run's.
void ClassListTest::aTiedSpellingIsItsListNamesLearner()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    QVERIFY(writeFile(path, summaryEntry(QStringLiteral("conor byrne"), at(1), wrongIn(2)) +
                                summaryEntry(QStringLiteral("Connor Byrne"), at(2), wrongIn(3)) +
                                summaryEntry(QStringLiteral("Ben"), at(3))));
    const ClassList list(texts({"Conor Byrne = Connor Byrne", "Ben"}));
    // This follower is given no ties, so the joining of the two spellings has to come from the
    // store below. Its ties are set while it is still empty, before append() brings in the runs.
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    ResultsStore store;
    store.setTies(list.ties());
    store.append(follower.store()); // as a read in parts adds its parts
    // Appending a store without ties must not wipe out those set here.
    QVERIFY(store.ties() == list.ties());
    const ClassSummary summary = summarize(store, {});
    QCOMPARE(summary.learners.size(), 2);
    QCOMPARE(summary.learners[0].name, QStringLiteral("Conor Byrne"));
    QCOMPARE(summary.learners[0].runs, 2);
    // The run of the 2nd, under the tied spelling, is the latest one: three wrong leaves 51 of 54.
    QCOMPARE(summary.learners[0].latest, drill::SlotCount - 3);
    QVERIFY(list.contains(summary.learners[0].key));

    // Index 1 is the second entry in the file. Ties change who a run belongs to, not what is read
    // back: the entry still has the name as typed.
    const RunAnswers answers = readRunAnswers(path, runIdentity(store, 1));
    QVERIFY2(answers.ok(), qPrintable(answers.problem));
    QCOMPARE(answers.entry.learnerName, QStringLiteral("Connor Byrne"));
}

void ClassListTest::learnersNotOnTheListWithTheirNearMatch()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("731.dat")),
                      summaryEntry(QStringLiteral("Rosa Garca"), at(1)) +
                          summaryEntry(QStringLiteral("Connor Byrne"), at(2)) +
                          summaryEntry(QStringLiteral("Sam Lee"), at(2)) +
                          summaryEntry(QStringLiteral("Ben"), at(3))));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    const ClassList list(texts({"Conor Byrne", "Rosa García", "Ben"}));
    const ClassSummary summary = summarize(follower.store(), {});
    const ClassStanding standing =
        classStanding(follower.store(), summary, &list, DefaultThresholdPercent);
    // The names come sorted, not in file order, where Rosa is first. The first near match is
    // worded in full and later ones just get the name with a question mark; Sam Lee has none near
    // enough.
    QCOMPARE(notOnListLine(notOnList(follower.store(), standing, list)),
             QString::fromUtf8("Not on the class list: Connor Byrne (on the list: Conor Byrne?), "
                               "Rosa Garca (Rosa García?), Sam Lee"));
    // With a limit of 1, `more` takes the number left out: three names less the one listed is 2.
    int more = 0;
    const QList<NotOnList> first = notOnList(follower.store(), standing, list, 1, &more);
    QCOMPARE(notOnListLine(first, more),
             QStringLiteral(
                 "Not on the class list: Connor Byrne (on the list: Conor Byrne?) and 2 more"));
}

void ClassListTest::missingOrUnreadableList_data()
{
    QTest::addColumn<QString>("kind");
    // The status goes through the table as an int, so the enum needs no registering as a meta
    // type; the test casts the result to compare.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << int(ClassListRead::Status::Missing) << QString();
    // An empty file counts as a list that was read and has no names, unlike a file that is not
    // there.
    QTest::newRow("empty file") << "empty" << int(ClassListRead::Status::Read) << QString();
    QTest::newRow("a folder") << "folder" << int(ClassListRead::Status::Unreadable)
                              << "it is a folder.";
    QTest::newRow("a pipe") << "pipe" << int(ClassListRead::Status::Unreadable)
                            << "it is a pipe, not an ordinary file.";
    QTest::newRow("too large") << "large" << int(ClassListRead::Status::Unreadable)
                               << "it is too large to be a class list.";
}

void ClassListTest::missingOrUnreadableList()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString path = dir.filePath(QStringLiteral("Class.txt"));
    // "missing" matches no branch, so the folder stays empty. A plain open of the pipe for reading
    // would wait for a writer that never comes, so a reader that tried it would hang here. The
    // large file is one byte past the bound.
    if (kind == u"empty")
        QVERIFY(writeFile(path, {}));
    else if (kind == u"folder")
        QVERIFY(dir.mkdir(QStringLiteral("Class.txt")));
    else if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"large")
        QVERIFY(writeFile(path, QByteArray(MaxClassListBytes + 1, 'a')));
    const ClassListRead read = readClassList(dir);
    // Missing and Unreadable must stay apart: SummaryReader keeps its ties while a list is
    // unreadable, but takes over the empty ones of a missing list.
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.reason, reason);
    QVERIFY(read.list.isEmpty());
}

void ClassListTest::aListThatCannotBeSavedSaysWhy()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // A folder in the way stops the write even for a user whom file permissions would not stop.
    QVERIFY(dir.mkdir(QStringLiteral("CLASS.TXT")));
    try {
        saveClassList(dir, theClass);
        // Reached if nothing was thrown; QFAIL then ends the test as failed.
        QFAIL("saved over a folder");
    } catch (const runtime::FileError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("CLASS.TXT could not be written: ")),
                 qPrintable(error.message()));
    }
    // The failed save must not have removed or replaced what stood there.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("CLASS.TXT"))).isDir());
}

// A pupil's link in the list's place, to a file of the teacher's elsewhere: refused, with the
// reason, and neither the link nor its target changes.
void ClassListTest::aLinkInTheListsPlaceIsNotWrittenThrough()
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("report.txt"));
    QVERIFY(writeFile(target, "the teacher's own"));
    const QString list = QDir(folder.path()).filePath(QStringLiteral("class.txt"));
    // The link has the list's name in lower case, so the save must find it in any letter case
    // before it can refuse it; the message then names it as found.
    QVERIFY(QFile::link(target, list));
    try {
        saveClassList(QDir(folder.path()), theClass);
        QFAIL("saved through a link");
    } catch (const runtime::FileError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("class.txt could not be written: it "
                                                           "is a symbolic link")),
                 qPrintable(error.message()));
    }
    QCOMPARE(runtime::contentOf(target), QByteArray("the teacher's own"));
    // Both checks are needed: a save that put a new file in the link's place would leave the
    // target whole but lose the link.
    QVERIFY(QFileInfo(list).isSymLink());
}

void ClassListTest::standing_data()
{
    QTest::addColumn<bool>("withList");
    // A null date sets no first day.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("learnerText");
    QTest::addColumn<QStringList>("neverRan");
    QTest::addColumn<QStringList>("noRunInRange");
    QTest::addColumn<QStringList>("needsHelpNoRun");
    QTest::addColumn<QStringList>("notOnList");

    const QStringList none;
    // Without a list there is nobody to miss or to mark as a stranger, so those columns stay empty
    // whatever the days.
    QTest::newRow("no list, every day")
        << false << QDate() << QString() << none << none << none << none;
    // Ben's one run, on the 2nd, had 24 of 54 right. Cara has no run from the 5th on either, but
    // her last one was good, so she is not named.
    QTest::newRow("no list, from the 5th: Ben stopped below the threshold")
        << false << QDate(2026, 9, 5) << QString() << none << none << names(u"Ben") << none;
    QTest::newRow("list, every day")
        << true << QDate() << QString() << names(u"Eve") << none << none << names(u"Dan");
    // Ben has no run in range either, yet he is named under needing help and not a second time
    // beside Cara.
    QTest::newRow("list, from the 5th") << true << QDate(2026, 9, 5) << QString() << names(u"Eve")
                                        << names(u"Cara") << names(u"Ben") << names(u"Dan");
    // The text matches in any letter case and drops Eve and Ben from their columns. Dan stays, for
    // the names not on the list are not narrowed by it.
    QTest::newRow("list, from the 5th, learner text narrows the names")
        << true << QDate(2026, 9, 5) << QStringLiteral("CAR") << none << names(u"Cara") << none
        << names(u"Dan");
    // The first day itself counts: Cara's run on the 3rd is in range, so she is not listed, while
    // Ben's a day earlier is not.
    QTest::newRow("list, from the 3rd: Ben's only run is still before it")
        << true << QDate(2026, 9, 3) << QString() << names(u"Eve") << none << names(u"Ben")
        << names(u"Dan");
}

void ClassListTest::standing()
{
    QFETCH(bool, withList);
    QFETCH(QDate, from);
    QFETCH(QString, learnerText);
    QFETCH(QStringList, neverRan);
    QFETCH(QStringList, noRunInRange);
    QFETCH(QStringList, needsHelpNoRun);
    QFETCH(QStringList, notOnList);

    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("731.dat")), classFile()));
    ResultsFollower follower(QDir(folder.path()), QStringLiteral("731.DAT"));
    follower.readMore();
    const ResultsStore& store = follower.store();

    // The summary holds the filtered view, while the store is passed whole: a learner without a
    // run in range, such as Ben, can be judged by earlier runs just from there. A null list stands
    // for having none.
    const ClassStanding standing = classStanding(
        store, summarize(store, SummaryFilter{.from = from, .learnerText = learnerText}),
        withList ? &theClass : nullptr, 70);
    QCOMPARE(standing.neverRan, neverRan);
    QCOMPARE(standing.noRunInRange, noRunInRange);
    QCOMPARE(standing.needsHelpNoRun, needsHelpNoRun);
    // notOnList holds one flag for each learner of the store, at the same index, so the flags are
    // turned into names for the comparison.
    QStringList marked;
    for (std::size_t i = 0; i < standing.notOnList.size(); ++i) {
        if (standing.notOnList[i])
            marked.append(store.learners()[qsizetype(i)].latestName);
    }
    QCOMPARE(marked, notOnList);
}

void ClassListTest::standingLinesNameOnlyWhatHasNames()
{
    ClassStanding standing;
    // A standing with nobody in it gives no lines at all, not headings without names.
    QCOMPARE(standingLines(standing), QStringList());
    standing.neverRan = QStringList{QStringLiteral("Eve"), QStringLiteral("Finn")};
    standing.needsHelpNoRun = QStringList{QStringLiteral("Ben")};
    // noRunInRange was left empty, so no line for it stands between the other two.
    QCOMPARE(standingLines(standing),
             (QStringList{QStringLiteral("Never ran: Eve, Finn"),
                          QStringLiteral("Needs help (no run in these days): Ben")}));
}

QTEST_GUILESS_MAIN(ClassListTest)
#include "tst_classlist.moc"
