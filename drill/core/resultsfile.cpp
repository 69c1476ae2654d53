#include "drill/core/resultsfile.h"

#include "drill/core/resultsentry.h"

#include "runtime/core/textfile.h"

namespace drill {

QString resultsFilePath(const QDir& folder)
{
    return runtime::resolveFileName(folder, QString::fromLatin1(ResultsFileName));
}

void appendResultsEntry(const QDir& folder, const QByteArray& entry)
{
    runtime::appendWhole(resultsFilePath(folder), entry);
}

} // namespace drill
