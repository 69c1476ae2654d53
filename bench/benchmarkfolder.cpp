// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchmarkfolder.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <sys/vfs.h>

// Picks the folder a benchmark works in, describes its file system and runs the benchmark there.
// The constructor settles the path and whether the folder is the object's own; the destructor
// removes only an own folder, so one named on the command line stays. An empty path marks failure,
// which runInBenchmarkFolder turns into exit code 2 before anything is run.
BenchmarkFolder::BenchmarkFolder(int argc, char** argv)
{
    if (argc > 1) {
        m_path = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
        return;
    }
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/wordmere-bench-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so pattern then holds the real name. On
    // failure m_path stays empty.
    if (::mkdtemp(pattern.data())) {
        m_path = QFile::decodeName(pattern);
        m_own = true;
    }
}

BenchmarkFolder::~BenchmarkFolder()
{
    if (m_own)
        QDir(m_path).removeRecursively();
}

QString BenchmarkFolder::description() const
{
    struct statfs info = {};
    QString kind = QStringLiteral("unknown file system");
    if (::statfs(QFile::encodeName(m_path).constData(), &info) == 0) {
        // The unsigned cast lets constants with the top bit set, such as 0x9123683E, match where
        // f_type is a signed 32-bit field.
        switch (static_cast<unsigned long>(info.f_type)) {
        case 0xEF53:
            kind = QStringLiteral("ext2/3/4");
            break;
        case 0x01021994:
            kind = QStringLiteral("tmpfs");
            break;
        case 0x794c7630:
            kind = QStringLiteral("overlayfs");
            break;
        case 0x58465342:
            kind = QStringLiteral("xfs");
            break;
        case 0x9123683E:
            kind = QStringLiteral("btrfs");
            break;
        case 0x6969:
            kind = QStringLiteral("nfs");
            break;
        case 0xFF534D42:
        case 0xFE534D42:
            kind = QStringLiteral("cifs/smb");
            break;
        default:
            kind = QStringLiteral("file system type 0x%1")
                       .arg(static_cast<unsigned long>(info.f_type), 0, 16);
        }
    }
    // Both values go in with one call, so a "%2" within the path is not replaced.
    return QStringLiteral("%1 (%2)").arg(m_path, kind);
}

int runInBenchmarkFolder(int argc, char** argv,
                         const std::function<int(const BenchmarkFolder&)>& benchmark)
{
    const BenchmarkFolder folder(argc, argv);
    if (!folder.isValid()) {
        std::fputs("no folder to work in\n", stderr);
        return 2;
    }
    std::printf("Folder: %s\n", qPrintable(folder.description()));
    return benchmark(folder);
}
