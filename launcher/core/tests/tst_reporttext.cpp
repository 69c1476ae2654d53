// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/reporttext.h"
#include "runtime/core/error.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

using launcher::ReportLimits;
using launcher::ReportText;

namespace {

// The line break passed to ReportText, which puts it after each shown line. It doesn't depend on
// the line ends in the file, so files with LF or a lone CR are also expected back with CR LF.
const QString CrLf = QStringLiteral("\r\n");

// Limits larger than the files used with them, so findKeptPart() returns early and nothing is left
// out. lineCharacters is smaller because the reader is given four bytes for each character of it,
// here 4 MiB a line.
constexpr ReportLimits Roomy{.bytes = 1 << 30, .lines = 1 << 30, .lineCharacters = 1 << 20};

// A results file in a temporary folder of its own. Nothing exists at path() until shown() writes
// it, which the "missing" row of fileThatCannotBeOpenedIsAnError() relies on.
class ReportFile
{
public:
    ReportFile() : m_path(m_folder.filePath(QStringLiteral("731.dat"))) {}
    const QString& path() const { return m_path; }

    // Replaces the file's content and returns the whole text made from it; rest() blocks until the
    // worker is done. QVERIFY cannot be used in a function that returns a value, so a failed write
    // comes back as a text that no row expects.
    QString shown(const QByteArray& bytes, ReportLimits limits = Roomy,
                  const QString& heading = QString())
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return QStringLiteral("(not written)");
        // Closing flushes the buffered bytes. ReportText takes the file's size when it opens it,
        // so bytes written later would shift the cut.
        file.close();
        return ReportText(m_path, CrLf, limits, heading).rest();
    }

private:
    // Must stay declared before m_path, whose initializer asks it for the folder's path.
    QTemporaryDir m_folder;
    QString m_path;
};

// The newest lines whose stored bytes fit in `capacity`, found the slow, obvious way.
QString reference(const QByteArray& file, qint64 capacity, qint64* omitted)
{
    QList<QByteArray> raw; // each line with its line end
    qsizetype start = 0;
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\n' || file[i] == '\r') {
            qsizetype end = i + 1;
            // CR LF is one line end; taken as two, it would add an empty line and make the omitted
            // count too high.
            if (file[i] == '\r' && end < file.size() && file[end] == '\n')
                ++end;
            raw.append(file.mid(start, end - start));
            start = end;
            // The loop's ++i then lands on the first byte of the next line, past the LF of a pair.
            i = end - 1;
        }
    }
    // Bytes after the last line end still form a line.
    if (start < file.size())
        raw.append(file.mid(start));
    // Walks back from the end, adding whole lines while their stored bytes, line ends included,
    // still fit. With four lines of 5 bytes and a capacity of 11, two fit (10) and a third would
    // make 15, so two are omitted.
    qint64 total = 0;
    qsizetype first = raw.size();
    while (first > 0 && total + raw[first - 1].size() <= capacity)
        total += raw[--first].size();
    *omitted = first;
    QString text;
    for (qsizetype i = first; i < raw.size(); ++i) {
        QByteArray line = raw[i];
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        text += QString::fromLatin1(line) + CrLf;
    }
    return text;
}

// One results entry of 12 lines, four of them empty. It opens with the empty line before "--Begin
// Entry--", the pair that findKeptPart() looks for. The run number makes entries differ in size:
// runs 10 to 39 are a byte longer than runs 0 to 9.
QByteArray entry(int run)
{
    QByteArray bytes = "\r\n--Begin Entry--\r\n\r\nCompleted By             :Learner " +
                       QByteArray::number(run) + "\r\n\r\n";
    for (int slot = 1; slot <= 5; ++slot)
        bytes += "Q" + QByteArray::number(slot) + " /User Answered Correctly!\r\n";
    return bytes + "\r\n--End Entry--\r\n";
}

} // namespace

// Qt Test runs a slot once for each row made by the slot of the same name ending in _data; QFETCH
// and QTEST read the row's columns by name.
class ReportTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAreShownEachFollowedByCrLf_data();
    void linesAreShownEachFollowedByCrLf();
    void newestLinesWithinTheLimits_data();
    void newestLinesWithinTheLimits();
    void byteLimitCutsAtTheSameLinesAsCountingByHand();
    void keptPartStartsAtAResultsEntry();
    void keptPartStartsAfterAnEmptyLineWithoutEntries();
    void longLineIsCutWithAMarker_data();
    void longLineIsCutWithAMarker();
    void lineLongerThanTheByteLimitIsShownCut();
    void fileThatCannotBeOpenedIsAnError_data();
    void fileThatCannotBeOpenedIsAnError();
    void piecesComeInOrderAndStopEarly();
    void headingComesBeforeEverything_data();
    void headingComesBeforeEverything();
};

void ReportTextTest::linesAreShownEachFollowedByCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    // No line is read and there is no heading, so the worker makes no piece at all and rest()
    // returns an empty string.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("crlf lines") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("blank lines") << QByteArray("\r\n--Begin Entry--\r\n\r\n")
                                 << QStringLiteral("\r\n--Begin Entry--\r\n\r\n");
    QTest::newRow("lf only") << QByteArray("a\n\nb\n") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("cr only") << QByteArray("a\r\rb\r") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd")
                                << QStringLiteral("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("utf-8") << QByteArray("Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80\r\n")
                           << QString::fromUtf8("Zoë € 😀\r\n");
    // The first line is valid UTF-8. The second is not, so its bytes are read as Windows-1252,
    // where 0x80 is the euro sign and 0x93 and 0x94 are curly quotes.
    QTest::newRow("encoding chosen per line")
        << QByteArray("Zo\xc3\xab\r\nZo\xeb \x80 \x93q\x94\r\n")
        << QString::fromUtf8("Zoë\r\nZoë € “q”\r\n");
    // The lengths are given because a plain literal would end at the NUL. The expected text is two
    // characters longer: the line break added after D.
    QTest::newRow("nul and control bytes stay inside the line")
        << QByteArray("A\0B\x01\x1b\x7f\tC\r\nD", 11)
        << QString::fromLatin1("A\0B\x01\x1b\x7f\tC\r\nD\r\n", 13);
}

void ReportTextTest::linesAreShownEachFollowedByCrLf()
{
    QFETCH(QByteArray, file);
    ReportFile report;
    QTEST(report.shown(file), "text");
}

void ReportTextTest::newestLinesWithinTheLimits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<QString>("text");

    const QString twoLeftOut = ReportText::omittedNote(2) + CrLf;
    QTest::newRow("fits exactly") << QByteArray("111\r\n222\r\n") << qint64(10) << qint64(2)
                                  << QStringLiteral("111\r\n222\r\n");
    QTest::newRow("bytes: two lines left out")
        << QByteArray("111\r\n222\r\n333\r\n444\r\n") << qint64(10) << qint64(100)
        << twoLeftOut + QStringLiteral("333\r\n444\r\n");
    // 15 bytes less 11 puts the cut at byte 4, the LF of the first line. The next line starts at
    // byte 5 and is kept whole.
    QTest::newRow("bytes: one line left out")
        << QByteArray("111\r\n222\r\n333\r\n") << qint64(11) << qint64(100)
        << QStringLiteral("(1 earlier line of this file is not shown here. The newest lines "
                          "follow.)\r\n222\r\n333\r\n");
    QTest::newRow("bytes: cut falls inside a cr lf pair")
        << QByteArray("111\r\n222\r\n333\r\n444\r\n") << qint64(11) << qint64(100)
        << twoLeftOut + QStringLiteral("333\r\n444\r\n");
    // 15 bytes less 7 puts the cut at byte 8, just after a lone CR. A line that starts exactly at
    // the cut is kept, so "333" stays.
    QTest::newRow("bytes: cut falls on a lone cr")
        << QByteArray("111\r222\r333\r444") << qint64(7) << qint64(100)
        << twoLeftOut + QStringLiteral("333\r\n444\r\n");
    QTest::newRow("lines: the newest two of four")
        << QByteArray("111\r\n222\r\n333\r\n444") << qint64(100) << qint64(2)
        << twoLeftOut + QStringLiteral("333\r\n444\r\n");
    QTest::newRow("lone crs: the newest three")
        << QByteArray(12, '\r') << qint64(100) << qint64(3)
        << ReportText::omittedNote(9) + QStringLiteral("\r\n\r\n\r\n\r\n");
}

void ReportTextTest::newestLinesWithinTheLimits()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, bytes);
    QFETCH(qint64, lines);
    ReportFile report;
    QTEST(report.shown(file, {.bytes = bytes, .lines = lines, .lineCharacters = 100}), "text");
}

// Many read chunks, with line ends of every kind lying across their edges.
void ReportTextTest::byteLimitCutsAtTheSameLinesAsCountingByHand()
{
    // The fixed seed gives the same file on each run, so a failure can be repeated.
    QRandomGenerator random(731);
    QByteArray file;
    const char* ends[] = {"\r\n", "\n", "\r"};
    while (file.size() < 3 * 1024 * 1024 + 5000) {
        // Lines have 1 to 139 letters. None is empty, so the kept part is not moved on to an entry
        // or past an empty line and must match reference() exactly; none reaches the 200
        // characters at which it would be cut.
        file += QByteArray(random.bounded(1, 140), 'a' + char(random.bounded(26)));
        file += ends[random.bounded(3)];
    }
    ReportFile report;
    // Each capacity is smaller than the file, so the note of omitted lines is there as the first
    // section.
    for (const qint64 capacity : {qint64(1000), qint64(1024 * 1024), qint64(2500000)}) {
        qint64 omitted = 0;
        const QString expected = reference(file, capacity, &omitted);
        const QString shown =
            report.shown(file, {.bytes = capacity, .lines = 1 << 30, .lineCharacters = 200});
        QCOMPARE(shown.section(CrLf, 0, 0), ReportText::omittedNote(omitted));
        QCOMPARE(shown.section(CrLf, 1, -1), expected);
    }
}

void ReportTextTest::keptPartStartsAtAResultsEntry()
{
    QByteArray file;
    for (int run = 0; run < 40; ++run)
        file += entry(run);
    const qint64 entryLines = 12;
    ReportFile report;
    // Cuts in the middle of run 30 by bytes, and of run 20 by lines.
    for (const ReportLimits limits :
         {ReportLimits{.bytes = file.size() - 30 * entry(0).size() - 40,
         .lines = 1 << 30,
         .lineCharacters = 200},
          ReportLimits{.bytes = 1 << 30, .lines = 20 * entryLines - 5, .lineCharacters = 200}}) {
        const QStringList shown = report.shown(file, limits).split(CrLf);
        const qint64 runs = limits.lines < (1 << 30) ? 19 : 9;
        QCOMPARE(shown.at(0), ReportText::omittedNote((40 - runs) * entryLines));
        QCOMPARE(shown.at(1), QString());
        QCOMPARE(shown.at(2), QStringLiteral("--Begin Entry--"));
        QCOMPARE(shown.at(4),
                 QStringLiteral("Completed By             :Learner %1").arg(40 - runs));
        // The note, 12 lines a run, and the empty string that split() gives after the last line
        // break.
        QCOMPARE(shown.size(), 1 + runs * entryLines + 1);
    }
}

void ReportTextTest::keptPartStartsAfterAnEmptyLineWithoutEntries()
{
    ReportFile report;
    // 17 bytes less 12 puts the cut at byte 5, so "c" at byte 6 is the first candidate, with two
    // lines omitted. The search finds the empty line after it and starts at "d", which adds two
    // more: 4.
    const QString shown = report.shown("a\r\nb\r\nc\r\n\r\nd\r\ne\r\n",
                                       {.bytes = 12, .lines = 100, .lineCharacters = 100});
    QCOMPARE(shown, ReportText::omittedNote(4) + QStringLiteral("\r\nd\r\ne\r\n"));
}

void ReportTextTest::longLineIsCutWithAMarker_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("abcdefghij")
                           << QStringLiteral("abcd") + ReportText::cutMarker(6);
    QTest::newRow("UTF-8 counted in characters")
        << QByteArray("\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab")
        << QString::fromUtf8("ëëëë") + ReportText::cutMarker(2);
    // In UTF-16 the fourth unit is the first half of a surrogate pair, so the cut moves back to
    // three units. The marker counts the two whole characters left, not their four units.
    QTest::newRow("a character outside the BMP is never split")
        << QByteArray("abc\xf0\x9f\x98\x80\xf0\x9f\x98\x80")
        << QStringLiteral("abc") + ReportText::cutMarker(2);
    // A limit of 4 characters keeps 16 bytes: "abcd" and four euro signs. Those four are counted
    // from the decoded text, the other 96 from the character starts in the omitted bytes.
    QTest::newRow("past the bytes kept, UTF-8")
        << QByteArray("abcd") + QByteArray("\xe2\x82\xac").repeated(100)
        << QStringLiteral("abcd") + ReportText::cutMarker(100);
    // The kept bytes are not valid UTF-8, so an omitted byte counts as a character: 12 decoded but
    // cut, plus 34 not kept, make 46.
    QTest::newRow("past the bytes kept, Windows-1252")
        << QByteArray("\xe9").repeated(50) << QString::fromUtf8("éééé") + ReportText::cutMarker(46);
    QTest::newRow("exactly the limit") << QByteArray("abcd") << QStringLiteral("abcd");
}

void ReportTextTest::longLineIsCutWithAMarker()
{
    QFETCH(QByteArray, line);
    ReportFile report;
    QFETCH(QString, shown);
    // The "next" line shows that reading goes on at the right place after a line whose end was not
    // kept.
    QCOMPARE(report.shown(line + "\r\nnext\r\n", {.bytes = 1000, .lines = 10, .lineCharacters = 4}),
             shown + QStringLiteral("\r\nnext\r\n"));
}

void ReportTextTest::lineLongerThanTheByteLimitIsShownCut()
{
    ReportFile report;
    // The cut is at byte 4910, but the last line starts at byte 10, so no line starts past it.
    // That last line is then shown rather than nothing, and taken off the omitted count: 3 becomes
    // 2.
    const QString shown = report.shown("one\r\ntwo\r\n" + QByteArray(5000, 'x'),
                                       {.bytes = 100, .lines = 10, .lineCharacters = 10});
    QCOMPARE(shown, ReportText::omittedNote(2) + CrLf + QString(10, u'x') +
                        ReportText::cutMarker(4990) + CrLf);
}

void ReportTextTest::fileThatCannotBeOpenedIsAnError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
}

void ReportTextTest::fileThatCannotBeOpenedIsAnError()
{
    QFETCH(QString, kind);
    ReportFile report;
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(report.path()));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(report.path()).constData(), 0644), 0);
    // The constructor opens the file on the calling thread, before the worker is started, so the
    // error is thrown here and not by take(). For the FIFO it must also not block waiting for a
    // writer.
    QVERIFY_THROWS_EXCEPTION(runtime::Error, ReportText(report.path(), CrLf));
}

void ReportTextTest::piecesComeInOrderAndStopEarly()
{
    QByteArray file;
    // About 689,000 characters, some 21 full pieces, far more than the four that may wait. rest()
    // must therefore keep the worker from staying suspended on a full queue.
    for (int i = 0; i < 100000; ++i)
        file += QByteArray::number(i) + "\r\n";
    ReportFile report;
    QString whole;
    for (int i = 0; i < 100000; ++i)
        whole += QString::number(i) + CrLf;
    QCOMPARE(report.shown(file), whole);
    // Ended while pieces are still to come: no wait for the rest. take() hands a piece out
    // once, so it is called here, not in a condition that QTRY_VERIFY may evaluate again.
    ReportText text(report.path(), CrLf);
    QString first;
    // An empty piece may just mean that none is ready yet, so the loop polls; the deadline makes a
    // reading that never delivers a failure instead of a hang.
    QDeadlineTimer deadline(5000);
    while (first.isEmpty() && !deadline.hasExpired()) {
        first = text.take();
        if (first.isEmpty())
            QThread::msleep(1);
    }
    QVERIFY(first.startsWith(QStringLiteral("0\r\n1\r\n")));
}

void ReportTextTest::headingComesBeforeEverything_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("lineLimit");
    QTest::addColumn<QString>("afterHeading");
    // The heading alone still makes a piece, although the file has no lines.
    QTest::newRow("empty file") << QByteArray() << qint64(1 << 30) << QString();
    QTest::newRow("lines") << QByteArray("a\r\nb") << qint64(1 << 30)
                           << QStringLiteral("a\r\nb\r\n");
    // The heading and the note do not count towards the line limit: with a limit of 1, "c" is
    // still shown after both.
    QTest::newRow("before the note of lines left out")
        << QByteArray("a\r\nb\r\nc\r\n") << qint64(1)
        << ReportText::omittedNote(2) + QStringLiteral("\r\nc\r\n");
}

void ReportTextTest::headingComesBeforeEverything()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, lineLimit);
    QFETCH(QString, afterHeading);
    const QString heading = QStringLiteral("3 runs are kept\r\n\r\n");
    ReportFile report;
    ReportLimits limits = Roomy;
    limits.lines = lineLimit;
    QCOMPARE(report.shown(file, limits, heading), heading + afterHeading);
}

// Runs the slots under a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, so the moc output has to be included below it.
QTEST_GUILESS_MAIN(ReportTextTest)
#include "tst_reporttext.moc"
