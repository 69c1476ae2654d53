#include "runtime/core/textfile.h"

#include "runtime/core/error.h"

#include <QFile>

namespace runtime {

QString resolveFileName(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return folder.filePath(name);
}

void appendWhole(const QString& path, const QByteArray& bytes, const AppendOptions&)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        throw Error(file.errorString());
    if (file.write(bytes) != bytes.size())
        throw Error(file.errorString());
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.errorString());
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.append(QString::fromUtf8(line));
    }
    return lines;
}

} // namespace runtime
