#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QString>
#include <QStringList>

#include <chrono>

namespace runtime {

// A bare file name resolved in `folder` without regard to case. When several names match,
// the exact spelling wins; when none matches, the name as given (so it can be created).
QString resolveFileName(const QDir& folder, const QString& name);

struct AppendOptions
{
    // How long to wait for another program that is appending to the same file.
    std::chrono::milliseconds lockWait{10000};
};

// Appends `bytes` to the file at `path` as one whole: under an exclusive lock on the
// file, in one write, flushed to disk. Either every byte lands after the file's former
// end, or the file is cut back to the length it had, so no part of `bytes` remains.
// Earlier bytes are never changed. Creates a missing file (mode 0644 before the umask);
// a file created by a failed append stays, empty, since another program may already
// be waiting to append to it. Throws runtime::Error whose message names the file and
// says in plain words why the append failed, e.g. "The results could not be saved to
// 731.dat: the disk is full."
//
// Every program that appends takes the same lock: an open-file-description write lock
// (F_OFD_SETLK) on the whole file, polled until options.lockWait has passed. Only a
// regular file is written to; a folder, FIFO or device in its place is refused. While
// the bytes are written, SIGXFSZ is ignored process-wide (so a file size limit fails the
// append instead of killing the program) and then given back its former disposition.
void appendWhole(const QString& path, const QByteArray& bytes, const AppendOptions& options = {});

// The lines of a text file, without their line ends. A line ends at CR LF, LF or a lone
// CR; a last line without a line end counts as a line. Each line is decoded as UTF-8
// where it is valid UTF-8, otherwise as Windows-1252. Throws runtime::Error when the
// file cannot be opened or read.
QStringList readLines(const QString& path);

// --- Pieces for readers of large files -------------------------------------------------
//
// readLines(path) is readWholeFile followed by LineSplitter and decodeLine. A reader that
// shows a whole file as one text (every line followed by CR LF) can skip the list of
// lines: linesWithCrLf(readWholeFile(path)) decodes straight into one QString, the
// fastest way here (about the speed of one pass over the bytes). Decoding never drops
// a character: NUL and other control characters, and a byte-order mark, stay in the
// text as they are; only the line ends are recognised.

// Every byte of the regular file at `path`, read in large chunks up to the end the file
// has while it is read. Throws runtime::Error (missing, unreadable, not a regular file,
// a read error); with the overload taking `bytes`, `bytes` then holds what was read
// before the error, so a caller can keep the lines read so far.
QByteArray readWholeFile(const QString& path);
void readWholeFile(const QString& path, QByteArray& bytes);

// One line's bytes (without its line end) as text: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252 (its five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// become the control characters of the same value).
QString decodeLine(QByteArrayView line);

// Walks the lines of a byte buffer in order, each without its line end (CR LF, LF or a
// lone CR). A last line without a line end is a line; an empty buffer has no lines, and
// a buffer ending in a line end has no empty line after it. The buffer must outlive it.
class LineSplitter
{
public:
    explicit LineSplitter(QByteArrayView bytes) : m_bytes(bytes) {}

    // Sets `line` to the next line and returns true, or returns false at the end.
    bool next(QByteArrayView& line);
    // Offset of the first byte not yet walked: the start of the next line.
    qsizetype position() const { return m_position; }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    qsizetype m_nextCr = -1; // offset of the next CR at or after m_position (size: none)
    qsizetype m_nextLf = -1;
};

// How many lines LineSplitter finds in `bytes`.
qsizetype countLines(QByteArrayView bytes);

// The offset in `bytes` where its last `count` lines begin (0 when it holds no more than
// `count` lines), found by walking back from the end: for showing the newest lines of a
// file too large to show whole.
qsizetype startOfLastLines(QByteArrayView bytes, qsizetype count);

// Every line of `bytes`, decoded as decodeLine does, each followed by CR LF (the last one
// too); empty for an empty buffer.
QString linesWithCrLf(QByteArrayView bytes);

} // namespace runtime
