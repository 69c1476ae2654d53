/*
 * Checks how text files are found, read and split into lines, using real files in a temporary
 * folder that is renewed for each row. Tables of raw bytes and expected lines go through the file
 * reader and through the functions that work on a buffer, so both have to agree on what ends a
 * line. The search for a buffer's last lines is compared with a forward walk over the same bytes.
 * Failing reads are checked by their exact message, and a file of several megabytes covers reading
 * in more than one piece.
 */
#include "runtime/core/error.h"
#include "runtime/core/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace runtime;

namespace {

// The file is closed, and its buffer flushed, when `file` goes out of scope, so the bytes can be
// read back as soon as this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TextFileReadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new folder for each row, because a file left by another row could match a name without
    // regard to case. Replacing the pointer deletes the previous folder.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void resolvesNameWithoutCase_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");
        const QString drill = QStringLiteral("731.dat");
        const QString launcher = QStringLiteral("731.DAT");
        QTest::newRow("exact spelling") << QStringList{drill} << drill << drill;
        QTest::newRow("other case") << QStringList{drill} << launcher << drill;
        // This row and the next need a file system that keeps names differing only in case apart.
        QTest::newRow("several match: exact wins")
            << QStringList{drill, launcher, QStringLiteral("731.Dat")} << launcher << launcher;
        // "731.DAT" sorts before "731.Dat" because the capital A has the lower character code.
        QTest::newRow("several match, none exactly: first by name")
            << QStringList{launcher, QStringLiteral("731.Dat")} << drill << launcher;
        // With no match the result is still a path in the folder, so a later read can report the
        // name that was asked for.
        QTest::newRow("none: the name as given")
            << QStringList{QStringLiteral("732.dat")} << launcher << launcher;
        // The trailing slash tells the test to create a folder; it is not part of the name.
        QTest::newRow("a folder matches too")
            << QStringList{QStringLiteral("731.dat/")} << launcher << drill;
    }
    void resolvesNameWithoutCase()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        QDir folder(m_folder->path());
        for (const QString& entry : present) {
            if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(folder.mkdir(entry.chopped(1)));
            else
                writeFile(folder.filePath(entry), "x\r\n");
        }
        QCOMPARE(resolveFileName(folder, name), folder.filePath(resolved));
    }

    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QString begin = QStringLiteral("--Begin Entry--");
        const QString end = QStringLiteral("--End Entry--");
        QTest::newRow("CR LF") << QByteArray("\r\n--Begin Entry--\r\n--End Entry--\r\n")
                               << QStringList{QString(), begin, end};
        QTest::newRow("LF only") << QByteArray("\n--Begin Entry--\n--End Entry--\n")
                                 << QStringList{QString(), begin, end};
        QTest::newRow("CR only") << QByteArray("\r--Begin Entry--\r--End Entry--\r")
                                 << QStringList{QString(), begin, end};
        // Only CR followed by LF is a single end. In "d\n\re" the LF ends d and the CR ends an
        // empty line before e.
        QTest::newRow("mixed, LF CR is two ends")
            << QByteArray("a\r\nb\nc\rd\n\re")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QString(),           QStringLiteral("e")};
        QTest::newRow("last line without end")
            << QByteArray("Q1 /User Answered Correctly!\r\nQ31/User Answered Wrong= ")
            << QStringList{QStringLiteral("Q1 /User Answered Correctly!"),
                           QStringLiteral("Q31/User Answered Wrong= ")};
        // A line end closes a line and does not open another: four ends give four lines, with no
        // fifth empty one.
        QTest::newRow("blank lines kept")
            << QByteArray("\r\n\r\n x \r\n\r\n")
            << QStringList{QString(), QString(), QStringLiteral(" x "), QString()};
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{QString()};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("invalid UTF-8 line as 1252 beside a UTF-8 line")
            << QByteArray("caf\xc3\xa9\r\ncaf\xe9 \x93quoted\x94 \x80 \x81\r\n")
            << QStringList{QStringLiteral("caf\u00e9"),
                           QStringLiteral("caf\u00e9 \u201cquoted\u201d \u20ac \u0081")};
        QTest::newRow("overlong and surrogate forms are not UTF-8")
            << QByteArray("\xc0\xaf\r\n\xed\xa0\x80")
            << QStringList{QStringLiteral("\u00c0\u00af"), QStringLiteral("\u00ed\u00a0\u20ac")};
        QTest::newRow("four-byte UTF-8")
            << QByteArray("\xf0\x9f\x98\x80!") << QStringList{QStringLiteral("\U0001F600!")};
        // The length 11 is given because QByteArray would otherwise stop at the NUL. The literal
        // is split after \x7f because a following c would be read as another hex digit.
        QTest::newRow("NUL and controls kept, never a line end")
            << QByteArray("a\0b\x1a\x0c\t\x7f"
                          "c\r\nd",
                          11)
            << QStringList{QStringLiteral("a") + QChar(0) +
                               QStringLiteral("b\u001a\u000c\t\u007fc"),
                           QStringLiteral("d")};
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xef\xbb\xbfx\r\n") << QStringList{QStringLiteral("\ufeffx")};
    }
    // Each row checks three functions: readLines through a file, then linesWithCrLf and countLines
    // on the bytes themselves. The joined text ends every line with CR LF, even a last line that
    // had no end in the input.
    void readsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = m_folder->filePath(QStringLiteral("731.dat"));
        writeFile(path, bytes);
        QCOMPARE(readLines(path), lines);
        QString joined;
        for (const QString& line : lines)
            joined += line + QStringLiteral("\r\n");
        QCOMPARE(linesWithCrLf(bytes), joined);
        QCOMPARE(countLines(bytes), lines.size());
    }

    // The newest lines of a buffer: the splitter walked forward to the same line starts.
    void findsStartOfLastLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << QByteArray("a\r\nbb\r\n\r\nccc\r\n");
        QTest::newRow("no end on last line") << QByteArray("a\r\nbb\r\nccc");
        QTest::newRow("lone CRs and LF CR") << QByteArray("\r\r\n\n\ra\rb\n");
        QTest::newRow("single line end") << QByteArray("\n");
        QTest::newRow("empty") << QByteArray();
    }
    void findsStartOfLastLines()
    {
        QFETCH(QByteArray, bytes);
        // Holds the start of each line plus the position after the last one.
        // "a\r\nbb\r\n\r\nccc\r\n" gives 0, 3, 7, 9, 14, so total is 4; the last 1 line starts at
        // 9 and the last 2 at 7.
        QList<qsizetype> starts;
        LineSplitter splitter(bytes);
        QByteArrayView line;
        for (starts.append(0); splitter.next(line);)
            starts.append(splitter.position());
        const qsizetype total = starts.size() - 1;
        // Runs from no lines, which gives the end of the buffer, to one more than there are, which
        // must give 0 rather than index before the list.
        for (qsizetype count = 0; count <= total + 1; ++count) {
            const qsizetype expected = count >= total ? 0 : starts[total - count];
            QCOMPARE(startOfLastLines(bytes, count), expected);
        }
    }

    void readErrorsNameTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QStringLiteral("missing")
                                 << QStringLiteral("731.DAT could not be read: it does not exist.");
        QTest::newRow("folder") << QStringLiteral("folder")
                                << QStringLiteral("731.DAT could not be read: it is a folder.");
        // Opening a FIFO for reading normally blocks until a writer appears, and this one has
        // none.
        QTest::newRow("FIFO does not hang")
            << QStringLiteral("fifo")
            << QStringLiteral("731.DAT could not be read: it is not an ordinary file.");
    }
    void readErrorsNameTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString path = m_folder->filePath(QStringLiteral("731.DAT"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        // Reaching QFAIL means readLines returned normally. The message carries the bare file
        // name, not the temporary folder's path.
        try {
            readLines(path);
            QFAIL("no error");
        } catch (const Error& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // A file larger than the first guess of its size, with lines crossing every boundary.
    void readsLargeFileWhole()
    {
        QByteArray bytes;
        // Question numbers run from 1 to 54 and start over, so lines are 28 or 29 bytes long and
        // their ends drift across any round block size. The lone \xe9 is invalid UTF-8, which
        // sends every line through the Windows-1252 path.
        for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i)
            bytes += "Q" + QByteArray::number(i % 54 + 1) + " /User Answered Wrong= \xe9\r\n";
        const QString path = m_folder->filePath(QStringLiteral("731.dat"));
        writeFile(path, bytes);
        QCOMPARE(readWholeFile(path), bytes);
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), bytes.count("\r\n"));
        // The last line's index equals the last i of the loop above, so the same formula gives its
        // number.
        QCOMPARE(
            lines.last(),
            QStringLiteral("Q%1 /User Answered Wrong= \u00e9").arg((lines.size() - 1) % 54 + 1));
    }

private:
    // Held by pointer so that init() can replace it, since a QTemporaryDir cannot be copied.
    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(TextFileReadTest)
#include "tst_textfileread.moc"
