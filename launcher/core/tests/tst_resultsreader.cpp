/*
 * Checks how the newest lines of a results file are read into a snapshot within a byte capacity,
 * and how that snapshot becomes text. Bytes go from a QBuffer or a SequentialDevice through
 * readNewestLines() into a ResultsSnapshot, which ReportText then renders whole with rest() or
 * piecewise with next(). Expected values are written out in data rows or, for large random input,
 * computed by the plain line splitter `reference`. LineEndCounter is also tested alone against
 * that splitter.
 */
#include "launcher/core/linecount.h"
#include "launcher/core/reporttext.h"
#include "launcher/core/resultsreader.h"
#include "runtime/core/error.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using launcher::ReportText;
using launcher::ResultsSnapshot;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Renders `file` from memory, with the default capacity unless a test gives a smaller one. The
// data is set before open() because QBuffer ignores setData() while it is open.
QString shown(const QByteArray& file, qint64 capacity = launcher::ReportCapacityBytes)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return ReportText(launcher::readNewestLines(buffer, capacity), CrLf).rest();
}

// A pipe-like device with no size: gives its bytes, then ends or fails as a disk or
// network share can part way through.
class SequentialDevice final : public QIODevice
{
public:
    // Opens itself, so a test can hand it straight to readNewestLines(). With `fails` set, the
    // error comes only after all of `before` has been handed out.
    SequentialDevice(QByteArray before, bool fails) : m_before(std::move(before)), m_fails(fails)
    {
        open(QIODevice::ReadOnly);
    }
    // QIODevice does not seek in a sequential device, so the front of the data has to be read
    // through.
    bool isSequential() const override { return true; }

protected:
    // Hands out bytes from the front and removes them, so one device can be read through only
    // once. Once drained, it returns -1 for an error or 0 for no more data.
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_before.isEmpty())
            return m_fails ? -1 : 0;
        const qint64 n = std::min<qint64>(maxSize, m_before.size());
        memcpy(data, m_before.constData(), size_t(n));
        m_before.remove(0, qsizetype(n));
        return n;
    }
    // Pure virtual in QIODevice, so it needs a body although the device is opened read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_before;
    bool m_fails;
};

// The newest lines whose stored bytes fit in `capacity`, found the slow, obvious way.
QString reference(const QByteArray& file, qint64 capacity, qint64* omitted)
{
    QList<QByteArray> raw; // each line with its line end
    qsizetype start = 0;
    // Works on the stored bytes, so neighbouring ends pair up as they lie in the file: "a\r\r\nb"
    // gives "a\r", "\r\n" and "b".
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\n' || file[i] == '\r') {
            qsizetype end = i + 1;
            if (file[i] == '\r' && end < file.size() && file[end] == '\n')
                ++end;
            raw.append(file.mid(start, end - start));
            start = end;
            i = end - 1;
        }
    }
    if (start < file.size())
        raw.append(file.mid(start));
    qint64 total = 0;
    // Each raw line has at least one byte, so capacity 0 keeps none and `omitted` becomes the
    // total number of lines.
    qsizetype first = raw.size();
    while (first > 0 && total + raw[first - 1].size() <= capacity)
        total += raw[--first].size();
    *omitted = first;
    QString text;
    for (qsizetype i = first; i < raw.size(); ++i) {
        QByteArray line = raw[i];
        // Removes both bytes of a "\r\n" pair. No text is lost, since neither byte can occur
        // inside a line.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        text += QString::fromLatin1(line) + CrLf;
    }
    return text;
}

} // namespace

// Each private slot is run by Qt Test, the _data slots as row suppliers for their namesakes. The
// tests share no state; each builds its own device.
class ResultsReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAreShownEachFollowedByCrLf_data();
    void linesAreShownEachFollowedByCrLf();
    void newestLinesWithinCapacity_data();
    void newestLinesWithinCapacity();
    void capacityCutsAtTheSameLinesAsCountingByHand();
    void lineEndsCountedInPiecesOfAnySize();
    void lineLongerThanCapacityShowsItsEnd();
    void failedReadKeepsTheWholeLinesReadSoFar();
    void missingFileIsAnError();
    void piecesAddUpToTheWholeText_data();
    void piecesAddUpToTheWholeText();
};

void ResultsReaderTest::linesAreShownEachFollowedByCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("crlf lines") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("blank lines") << QByteArray("\r\n--Begin Entry--\r\n\r\n")
                                 << QStringLiteral("\r\n--Begin Entry--\r\n\r\n");
    QTest::newRow("lf only") << QByteArray("a\n\nb\n") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("cr only") << QByteArray("a\r\rb\r") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd")
                                << QStringLiteral("a\r\nb\r\nc\r\nd\r\n");
    // The first '\r' ends "a"; the second pairs with '\n' to end one empty line, so there are
    // three lines and not four.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << QStringLiteral("a\r\n\r\nb\r\n");
    // Only the order '\r', '\n' forms a pair. Reversed, the two bytes end "a" and then an empty
    // line.
    QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("utf-8") << QByteArray("Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80\r\n")
                           << QString::fromUtf8("Zoë € 😀\r\n");
    QTest::newRow("windows-1252") << QByteArray("Zo\xeb \x80 \x93q\x94\r\n")
                                  << QString::fromUtf8("Zoë € “q”\r\n");
    QTest::newRow("encoding chosen per line")
        << QByteArray("Zo\xc3\xab\r\nZo\xeb\r\n") << QString::fromUtf8("Zoë\r\nZoë\r\n");
    // UTF-8 forbids 0xc0 as a lead byte, so the line falls back to Windows-1252, one character per
    // byte.
    QTest::newRow("overlong form is not utf-8")
        << QByteArray("\xc0\xaf\r\n") << QString::fromUtf8("À¯\r\n");
    // These three bytes would encode U+D800, a surrogate, which UTF-8 does not allow. As
    // Windows-1252 they are í, a no-break space and the euro sign.
    QTest::newRow("encoded surrogate is not utf-8")
        << QByteArray("\xed\xa0\x80\r\n") << QString::fromUtf8("í\u00a0€\r\n");
    // 0xe2 announces three bytes but the line ends after two, so the whole line, "ab" included, is
    // read as Windows-1252.
    QTest::newRow("truncated sequence is not utf-8")
        << QByteArray("ab\xe2\x82\r\n") << QString::fromUtf8("abâ‚\r\n");
    // Windows-1252 assigns no character to these five bytes; each becomes the code point of the
    // same number, so none is lost or replaced.
    QTest::newRow("undefined 1252 bytes keep their value")
        << QByteArray("\x81\x8d\x8f\x90\x9d\r\n")
        << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d\r\n");
    QTest::newRow("nul and control bytes stay inside the line")
        << QByteArray("A\0B\x01\x1b\x7f\tC\r\nD", 11)
        << QString::fromLatin1("A\0B\x01\x1b\x7f\tC\r\nD\r\n", 13);
}

void ResultsReaderTest::linesAreShownEachFollowedByCrLf()
{
    QFETCH(QByteArray, file);
    QTEST(shown(file), "text");
}

void ResultsReaderTest::newestLinesWithinCapacity_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<QString>("text");

    // The note is spelled out here and not taken from omittedNote(), so a change to its wording
    // fails these rows.
    const QString twoLeftOut = QStringLiteral(
        "(2 earlier lines of this file are not shown here. The newest lines follow.)\r\n");
    QTest::newRow("fits exactly") << QByteArray("111\r\n222\r\n") << qint64(10)
                                  << QStringLiteral("111\r\n222\r\n");
    QTest::newRow("two lines left out") << QByteArray("111\r\n222\r\n333\r\n444\r\n") << qint64(10)
                                        << twoLeftOut + QStringLiteral("333\r\n444\r\n");
    // The newest 11 of 15 bytes hold two whole lines and one stray byte of "111\r\n". That line
    // counts as left out, and the note uses the singular.
    QTest::newRow("one line left out")
        << QByteArray("111\r\n222\r\n333\r\n") << qint64(11)
        << QStringLiteral("(1 earlier line of this file is not shown here. The newest lines "
                          "follow.)\r\n222\r\n333\r\n");
    QTest::newRow("cut falls inside a cr lf pair")
        << QByteArray("111\r\n222\r\n333\r\n444\r\n") << qint64(11)
        << twoLeftOut + QStringLiteral("333\r\n444\r\n");
    QTest::newRow("cut falls on a lone cr") << QByteArray("111\r222\r333\r444") << qint64(7)
                                            << twoLeftOut + QStringLiteral("333\r\n444\r\n");
}

void ResultsReaderTest::newestLinesWithinCapacity()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, capacity);
    QTEST(shown(file, capacity), "text");
}

// Several blocks of reading, with line ends of every kind lying across block edges.
void ResultsReaderTest::capacityCutsAtTheSameLinesAsCountingByHand()
{
    QRandomGenerator random(731);
    QByteArray file;
    const char* ends[] = {"\r\n", "\n", "\r"};
    while (file.size() < 3 * 1024 * 1024 + 5000) {
        // Lengths start at 0, so empty lines occur, and a "\r" followed by an empty line ended
        // with "\n" merges into one pair. The expected count therefore comes from the bytes, not
        // from the number of draws.
        file += QByteArray(random.bounded(0, 140), 'a' + char(random.bounded(26)));
        file += ends[random.bounded(3)];
    }
    for (const qint64 capacity : {qint64(1000), qint64(1024 * 1024), qint64(2500000)}) {
        qint64 omitted = 0;
        const QString expected = reference(file, capacity, &omitted);
        // A file, whose front is only counted, and a pipe, read through.
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        // Reading drains the pipe, so each capacity gets a fresh one.
        SequentialDevice pipe(file, false);
        for (QIODevice* device :
             {static_cast<QIODevice*>(&buffer), static_cast<QIODevice*>(&pipe)}) {
            const ResultsSnapshot snapshot = launcher::readNewestLines(*device, capacity);
            QCOMPARE(snapshot.omittedLines, omitted);
            QVERIFY(snapshot.complete);
            // The kept bytes may fall short of the capacity, because only whole lines are kept,
            // but must not exceed it.
            QVERIFY(snapshot.bytes.size() <= capacity);
            // Drops the first line, the note; it is present because each capacity is smaller than
            // the file.
            QCOMPARE(ReportText(snapshot, CrLf).rest().section(CrLf, 1, -1), expected);
        }
    }
}

void ResultsReaderTest::lineEndsCountedInPiecesOfAnySize()
{
    QRandomGenerator random(740);
    QByteArray bytes(20000, 'x');
    for (char& c : bytes) {
        // About one byte in six is '\r' and one in six is '\n', so pairs, lone ends and runs of
        // ends all turn up.
        const int pick = random.bounded(6);
        c = pick == 0 ? '\r' : pick == 1 ? '\n' : 'x';
    }
    qint64 expected = 0;
    reference(bytes, 0, &expected); // every line is left out: `expected` counts them all
    if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
        --expected; // the last line has no line end
    // Piece size 1 splits each "\r\n" between two feed() calls, so the counter must remember a
    // trailing '\r' and still count one end. Size 20000 feeds everything at once.
    for (const int piece : {1, 7, 8, 9, 64, 20000}) {
        // The count adds up over feed() calls, so each piece size needs a new counter.
        launcher::LineEndCounter counter;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            counter.feed(bytes.constData() + at, std::min<qsizetype>(piece, bytes.size() - at));
        QCOMPARE(counter.count(), expected);
    }
}

void ResultsReaderTest::lineLongerThanCapacityShowsItsEnd()
{
    // The last line has 10 bytes and only 4 fit, so its end is shown and the note says that it
    // starts part way along. In the second check the newest 3 of 6 bytes begin with the second
    // byte of a two-byte character; that byte is dropped and one whole character remains.
    QCOMPARE(shown("one\r\ntwo\r\nabcdefghij", 4),
             QStringLiteral("(2 earlier lines of this file are not shown here. The next line is "
                            "shown from part way along. The newest lines follow.)\r\nghij\r\n"));
    // A cut never splits a character.
    QCOMPARE(shown("\xc3\xab\xc3\xab\xc3\xab", 3).section(CrLf, 1, -1), QString::fromUtf8("ë\r\n"));
}

void ResultsReaderTest::failedReadKeepsTheWholeLinesReadSoFar()
{
    // The error comes after "cc", which has no line end. A last line like that is shown when
    // reading ends normally, but here it may be only part of a line, so it is left out and
    // `complete` is false.
    SequentialDevice device("aaa\r\nbbb\r\ncc", true);
    const ResultsSnapshot snapshot = launcher::readNewestLines(device);
    QVERIFY(!snapshot.complete);
    QCOMPARE(ReportText(snapshot, CrLf).rest(), QStringLiteral("aaa\r\nbbb\r\n"));
}

void ResultsReaderTest::missingFileIsAnError()
{
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(runtime::Error,
                             launcher::readNewestLines(dir.filePath(QStringLiteral("732.DAT"))));
}

void ResultsReaderTest::piecesAddUpToTheWholeText_data()
{
    QTest::addColumn<qsizetype>("piece");
    QTest::newRow("one byte") << qsizetype(1);
    QTest::newRow("seven bytes") << qsizetype(7);
    QTest::newRow("larger than the file") << qsizetype(1 << 20);
}

void ResultsReaderTest::piecesAddUpToTheWholeText()
{
    QFETCH(qsizetype, piece);
    const QByteArray file("one\r\n\r\ntwo\rthree\nZo\xeb\r\nlast");
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    // The file has 26 bytes, so capacity 25 pushes out "one\r\n" and the pieces must include the
    // note as well.
    ReportText text(launcher::readNewestLines(buffer, 25), CrLf);
    QString joined;
    int pieces = 0;
    while (!text.atEnd()) {
        const QString next = text.next(piece);
        // Even a piece size of 1 must yield whole lines or nothing, never part of a line.
        QVERIFY(next.isEmpty() || next.endsWith(CrLf));
        joined += next;
        // Ends the test if next() stops making progress, which would otherwise loop for ever.
        QVERIFY(++pieces < 100);
    }
    QCOMPARE(joined, shown(file, 25));
}

QTEST_GUILESS_MAIN(ResultsReaderTest)
#include "tst_resultsreader.moc"
