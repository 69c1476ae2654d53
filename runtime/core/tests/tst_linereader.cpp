// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/error.h"
#include "runtime/core/linereader.h"
#include "runtime/core/textdecoding.h"
#include "runtime/testing/testfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace runtime;

namespace {

// What readAll() gathers from a reader. The lists run in parallel, with one element for each line.
struct Lines
{
    QStringList texts;
    QList<qint64> omitted;
    // Stays true when there is no line at all, as for an empty file.
    bool lastTerminated = true;
    // Each line starts where the one before ended, and position() follows.
    bool tiled = true;
};

// Every line of the reader, checking that the lines tile the file without gap or overlap.
Lines readAll(LineReader& reader, qint64 from = 0)
{
    // `from` has to be the offset at which the reader stands, or the first line already counts as
    // a gap. For "a\r\nb" the lines cover 0 to 3 and 3 to 4: the line end belongs to the line it
    // closes.
    Lines lines;
    ReadLine line;
    qint64 expectedOffset = from;
    while (reader.next(line)) {
        // Once false it stays false, so one gap or overlap anywhere is still seen after the last
        // line.
        lines.tiled =
            lines.tiled && line.offset == expectedOffset && reader.position() == line.endOffset;
        expectedOffset = line.endOffset;
        lines.texts.append(decodeLine(line.bytes));
        lines.omitted.append(line.omittedBytes);
        lines.lastTerminated = line.terminated;
    }
    return lines;
}

QStringList texts(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

// Sizes from 2 bytes up shift the chunk boundaries through the short test files. In "a\r\nb" a
// chunk of 2 ends between CR and LF, which must still count as one line end.
const QList<qint64> chunkSizes{2, 3, 4, 5, 7, 16, DefaultReadChunkBytes};

} // namespace

// Writes small files and reads them back through LineReader, mostly once for each of several chunk
// sizes, because the result must not depend on where a chunk ends. Further cases change the file
// or the reader between opening and reading: the file grows, shrinks or is removed, or the reader
// is rewound or told to stop. Paths that are not readable ordinary files must be refused when the
// reader is made.
class LineReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives each row an empty folder. The file at m_path is left for the test to create, as some
    // rows need it missing or need something else there.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_path = m_folder->filePath(QStringLiteral("731.dat"));
    }

    // Each file read with read chunks of many sizes, so that every line end, a CR LF too,
    // falls across a chunk boundary somewhere.
    void splitsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("lastTerminated");
        const QString begin = QStringLiteral("--Begin Entry--");
        const QString end = QStringLiteral("--End Entry--");
        QTest::newRow("CR LF") << QByteArray("\r\n--Begin Entry--\r\n--End Entry--\r\n")
                               << QStringList{QString(), begin, end} << true;
        QTest::newRow("LF only") << QByteArray("\n--Begin Entry--\n--End Entry--\n")
                                 << QStringList{QString(), begin, end} << true;
        QTest::newRow("CR only") << QByteArray("\r--Begin Entry--\r--End Entry--\r")
                                 << QStringList{QString(), begin, end} << true;
        // After "d" the LF ends that line and the CR ends an empty one; only CR followed by LF is
        // a single end. The closing "e" has no line end, hence false.
        QTest::newRow("mixed, LF CR is two ends")
            << QByteArray("a\r\nb\nc\rd\n\re")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QString(),           QStringLiteral("e")}
            << false;
        QTest::newRow("lone CRs") << QByteArray("\r\r\r") << texts({"", "", ""}) << true;
        // The first CR ends "x", and the CR LF after it ends an empty line. Taking both CRs
        // together would lose that line.
        QTest::newRow("CR then CR LF") << QByteArray("x\r\r\ny") << texts({"x", "", "y"}) << false;
        QTest::newRow("last line without end")
            << QByteArray("Q1 /User Answered Correctly!\r\nQ31/User Answered Wrong= ")
            << QStringList{QStringLiteral("Q1 /User Answered Correctly!"),
                           QStringLiteral("Q31/User Answered Wrong= ")}
            << false;
        QTest::newRow("blank lines kept")
            << QByteArray("\r\n\r\n x \r\n\r\n")
            << QStringList{QString(), QString(), QStringLiteral(" x "), QString()} << true;
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{QString()} << true;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << true;
        // The length is given because the constructor would otherwise stop at the first NUL: a,
        // NUL, b, CR, LF, NUL, NUL make 7 bytes.
        QTest::newRow("NULs are text, never a line end")
            << QByteArray("a\0b\r\n\0\0", 7)
            << QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                           QString(2, QChar(0))}
            << false;
        // Each line is decoded by itself: C3 A9 is valid UTF-8 for é, while a lone E9 is not and
        // is read as Windows-1252, where it is é too.
        QTest::newRow("a UTF-8 line beside a Windows-1252 one")
            << QByteArray("caf\xc3\xa9\r\ncaf\xe9\n")
            << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("caf\u00e9")} << true;
    }
    void splitsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(bool, lastTerminated);
        QVERIFY(writeFile(m_path, bytes));
        for (const qint64 chunk : chunkSizes) {
            LineReader reader(m_path, 0, DefaultMaxLineBytes, chunk);
            QCOMPARE(reader.sizeAtOpen(), bytes.size());
            const Lines read = readAll(reader);
            QVERIFY2(read.texts == lines, qPrintable(QStringLiteral("chunk %1").arg(chunk)));
            QVERIFY(read.tiled);
            QCOMPARE(read.lastTerminated, lastTerminated);
            // Everything was consumed, a last line without an end included.
            QCOMPARE(reader.position(), bytes.size());
        }
    }

    // Skipping agrees with reading line by line, wherever it stops.
    void skipsLinesBeforeAnOffset_data() { splitsLines_data(); }
    void skipsLinesBeforeAnOffset()
    {
        QFETCH(QByteArray, bytes);
        // The row's bytes stand before and after a fixed middle part, so that even the empty row
        // has lines to skip: those start at 0, 2, 3 and 15 in a file of 17 bytes.
        QVERIFY(writeFile(m_path, bytes + "\r\n\rlonger line\r\r\n" + bytes));
        // Line starts found by plain reading, against which every skip is measured.
        QList<qint64> starts;
        {
            LineReader reader(m_path);
            ReadLine line;
            while (reader.next(line))
                starts.append(line.offset);
        }
        const qint64 size = QFileInfo(m_path).size();
        for (const qint64 chunk : chunkSizes) {
            // Goes one past the size, so that stopping at the end of the file and beyond it are
            // both tried.
            for (qint64 offset = 0; offset <= size + 1; ++offset) {
                LineReader reader(m_path, 0, DefaultMaxLineBytes, chunk);
                // Lines that start before the offset are skipped whole. With starts 0, 2, 3 and
                // 15, offset 3 skips two lines and the next starts at 3; offset 4 skips three and
                // the next starts at 15.
                const qint64 before =
                    std::count_if(starts.begin(), starts.end(),
                                  [offset](qint64 start) { return start < offset; });
                ReadLine last;
                // No line has this offset, so it shows that `last` is left alone when nothing was
                // skipped.
                last.offset = -1;
                QCOMPARE(reader.skipLinesBefore(offset, &last), before);
                QCOMPARE(last.offset, before > 0 ? starts[before - 1] : -1);
                ReadLine line;
                // Once every line has been skipped there is none left to read.
                QCOMPARE(reader.next(line), before < starts.size());
                if (before < starts.size())
                    QCOMPARE(line.offset, starts[before]);
            }
        }
    }

    // A line longer than the limit keeps its first bytes, cut where a character starts.
    void cutsLongLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxLineBytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<qint64>>("omitted");
        QTest::addColumn<qint64>("omittedStarts");
        QTest::newRow("ASCII") << QByteArray("abcdefgh\r\nxy\r\n") << qint64(3)
                               << texts({"abc", "xy"}) << QList<qint64>{5, 0} << qint64(5);
        // The euro sign takes 3 bytes, and a limit of 4 falls inside the first one. The cut moves
        // back to 2, leaving out 6 bytes but only 2 characters.
        QTest::newRow("cut moves back to a character start")
            << QByteArray("ab\xe2\x82\xac\xe2\x82\xac\n") << qint64(4) << texts({"ab"})
            << QList<qint64>{6} << qint64(2);
        // A limit of 0 still gives every line, empty, with its bytes counted: 3 + 1.
        QTest::newRow("no limit left") << QByteArray("abc\nd") << qint64(0) << texts({"", ""})
                                       << QList<qint64>{3, 1} << qint64(4);
        QTest::newRow("unterminated long last line")
            << QByteArray("short\n") + QByteArray(40, 'z') << qint64(6)
            << texts({"short", "zzzzzz"}) << QList<qint64>{0, 34} << qint64(34);
    }
    void cutsLongLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxLineBytes);
        QFETCH(QStringList, lines);
        QFETCH(QList<qint64>, omitted);
        QFETCH(qint64, omittedStarts);
        QVERIFY(writeFile(m_path, bytes));
        for (const qint64 chunk : chunkSizes) {
            LineReader reader(m_path, 0, maxLineBytes, chunk);
            ReadLine line;
            QStringList texts;
            QList<qint64> skipped;
            // Summed over all lines of the file, unlike the omitted bytes, which are compared line
            // by line.
            qint64 starts = 0;
            while (reader.next(line)) {
                texts.append(decodeLine(line.bytes));
                skipped.append(line.omittedBytes);
                starts += line.omittedCharacterStarts;
                // A line's extent also covers its line end, so it may be larger than kept and
                // omitted bytes together: 10 against 3 + 5 for "abcdefgh\r\n".
                QCOMPARE(line.endOffset - line.offset >= line.bytes.size() + line.omittedBytes,
                         true);
            }
            QVERIFY2(texts == lines, qPrintable(QStringLiteral("chunk %1").arg(chunk)));
            QCOMPARE(skipped, omitted);
            QCOMPARE(starts, omittedStarts);
        }
    }

    void startsAtAnOffset()
    {
        QVERIFY(writeFile(m_path, "one\r\ntwo\r\nthree\r\n"));
        // "two" starts at byte 5, right after the 5 bytes of "one\r\n".
        LineReader fromSecond(m_path, 5);
        QCOMPARE(readAll(fromSecond, 5).texts, texts({"two", "three"}));
        // Byte 7 is the "o" of "two". The reader takes the offset as it is and does not go back to
        // the start of the line.
        LineReader insideLine(m_path, 7);
        QCOMPARE(readAll(insideLine, 7).texts, texts({"o", "three"}));
        ReadLine line;
        QVERIFY(insideLine.next(line) == false);
        // A reader that has reached the end can be set back and read again.
        insideLine.rewind(5);
        QCOMPARE(readAll(insideLine, 5).texts, texts({"two", "three"}));
        // An offset past the 17 bytes of the file is no error; there is just no line.
        LineReader pastEnd(m_path, 1000);
        QVERIFY(!pastEnd.next(line));
    }

    // The read ends at the size the file had when it was opened.
    void readsToTheSizeAtOpen()
    {
        QVERIFY(writeFile(m_path, "old\r\nlast"));
        LineReader reader(m_path, 0, DefaultMaxLineBytes, 4);
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::Append));
        // Written after the reader was opened. The new bytes would continue the line "last", which
        // must nevertheless end at byte 9 and count as not terminated.
        file.write(" grown\r\nnew line\r\n");
        file.close();
        const Lines read = readAll(reader);
        QCOMPARE(read.texts, texts({"old", "last"}));
        QVERIFY(!read.lastTerminated);
    }

    void stopsWhereAShrunkFileEnds()
    {
        QVERIFY(writeFile(m_path, "first line\r\nsecond line\r\nthird line\r\n"));
        LineReader reader(m_path, 0, DefaultMaxLineBytes, 4);
        ReadLine line;
        QVERIFY(reader.next(line));
        QCOMPARE(decodeLine(line.bytes), QStringLiteral("first line"));
        // The first line takes 12 bytes, so 18 leaves 6 bytes of the second: "second". The chunk
        // of 4 bytes matters, since a large one would have read the whole file before it was cut.
        QCOMPARE(::truncate(QFile::encodeName(m_path).constData(), 18), 0);
        QCOMPARE(readAll(reader, 12).texts, texts({"second"}));
    }

    void readsAFileRemovedMeanwhile()
    {
        QVERIFY(writeFile(m_path, "a\r\nb\r\n"));
        LineReader reader(m_path, 0, DefaultMaxLineBytes, 2);
        // On Unix the contents stay until the last open descriptor is closed, so the reader can go
        // on although the name is gone.
        QVERIFY(QFile::remove(m_path));
        QCOMPARE(readAll(reader).texts, texts({"a", "b"}));
    }

    void stopsWhenAskedTo()
    {
        QVERIFY(writeFile(m_path, "a\r\nb\r\nc\r\n"));
        LineReader reader(m_path, 0, DefaultMaxLineBytes, 3);
        bool stop = false;
        // The reader asks this while it reads. A stop looks like the end of the file to the
        // caller: next() returns false although lines remain.
        reader.setStopCheck([&stop] { return stop; });
        ReadLine line;
        QVERIFY(reader.next(line));
        stop = true;
        QVERIFY(!reader.next(line));
    }

    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // No branch of the test handles this kind: the path is simply left empty.
        QTest::newRow("missing") << QStringLiteral("missing")
                                 << QStringLiteral("731.dat could not be read: it does not exist.");
        QTest::newRow("folder") << QStringLiteral("folder")
                                << QStringLiteral("731.dat could not be read: it is a folder.");
        // Opening a FIFO for reading normally waits for a writer, so a reader that did this would
        // hang here instead of failing.
        QTest::newRow("FIFO, without hanging")
            << QStringLiteral("fifo")
            << QStringLiteral("731.dat could not be read: it is a pipe, not an ordinary file.");
        QTest::newRow("link to /dev/zero")
            << QStringLiteral("zero")
            << QStringLiteral("731.dat could not be read: it is a device, not an ordinary file.");
        QTest::newRow("socket")
            << QStringLiteral("socket")
            << QStringLiteral("731.dat could not be read: it is a socket, not an ordinary file.");
        QTest::newRow("unreadable")
            << QStringLiteral("unreadable")
            << QStringLiteral("731.dat could not be read: you are not allowed to read it.");
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QByteArray native = QFile::encodeName(m_path);
        // Made for every row but bound to the path only in the socket row. The scope guard closes
        // it also when a check returns early.
        const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const auto closeSocket = qScopeGuard([socketFd] { ::close(socketFd); });
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(m_path));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        // A link is followed to what it points at. /dev/zero never ends, so it has to be refused
        // by its kind and not by reading it.
        if (kind == QLatin1String("zero"))
            QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        if (kind == QLatin1String("socket")) {
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
            // Binding is what creates the socket's entry at the path.
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        if (kind == QLatin1String("unreadable")) {
            // Permissions do not stop root from reading, so the row would find no error.
            if (::geteuid() == 0)
                QSKIP("root may read any file");
            QVERIFY(writeFile(m_path, "x\r\n"));
            // Write permission alone, without the right to read.
            QCOMPARE(::chmod(native.constData(), 0200), 0);
        }
        try {
            // The constructor itself must throw; no line is asked for.
            LineReader reader(m_path);
            QFAIL("no error");
        } catch (const FileError& error) {
            // The message names the file without its folder, while path() gives the whole path.
            QCOMPARE(error.message(), message);
            QCOMPARE(error.path(), m_path);
        }
    }

    // A file far larger than the read chunk, with lines crossing every boundary.
    void readsLargeFileInOrder()
    {
        QByteArray bytes;
        int count = 0;
        // Goes on until 3 MiB are reached, with question numbers running from 1 to 54 and starting
        // over.
        for (; bytes.size() < 3 * 1024 * 1024; ++count)
            bytes += "Q" + QByteArray::number(count % 54 + 1) + " /User Answered Wrong= \xe9\r\n";
        QVERIFY(writeFile(m_path, bytes));
        // One round of 54 lines takes 1557 bytes. A chunk of 4103 bytes shares no factor with
        // that, so each boundary falls at another place within the round.
        LineReader reader(m_path, 0, DefaultMaxLineBytes, 4096 + 7);
        ReadLine line;
        int read = 0;
        for (; reader.next(line); ++read) {
            // The raw bytes are compared, so the E9 must come through undecoded and the CR LF must
            // be gone.
            if (line.bytes !=
                "Q" + QByteArray::number(read % 54 + 1) + " /User Answered Wrong= \xe9")
                QFAIL(qPrintable(QStringLiteral("line %1 differs").arg(read)));
        }
        // Guards against lines missing at the end, which the loop alone would not notice.
        QCOMPARE(read, count);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

QTEST_GUILESS_MAIN(LineReaderTest)
#include "tst_linereader.moc"
