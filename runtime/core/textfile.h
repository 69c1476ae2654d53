#pragma once

#include <QByteArray>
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
// Earlier bytes are never changed. Creates a missing file. Throws runtime::Error whose
// message says in plain words why the append failed.
void appendWhole(const QString& path, const QByteArray& bytes, const AppendOptions& options = {});

// The lines of a text file, without their line ends. A line ends at CR LF, LF or a lone
// CR; a last line without a line end counts as a line. Each line is decoded as UTF-8
// where it is valid UTF-8, otherwise as Windows-1252. Throws runtime::Error when the
// file cannot be opened or read.
QStringList readLines(const QString& path);

} // namespace runtime
