#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace drill {

// The results file in `folder`: "731.dat" matched without regard to case, so an existing
// "731.DAT" is the same file.
QString resultsFilePath(const QDir& folder);

// Appends one whole results entry to the results file in `folder`, creating the file if
// it is missing; earlier bytes are never changed. Throws runtime::Error when it fails.
void appendResultsEntry(const QDir& folder, const QByteArray& entry);

} // namespace drill
