// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints how fast the line reader goes through results files of 1, 10 and 50 MB and hostile
// files (lone CRs, 2-byte lines, one line without an end), and its peak memory.
//   read_benchmark [FOLDER]
// Each figure is measured in a fresh child process, so that its peak memory is its own.

#include "benchmarkfolder.h"
#include "runtime/core/linereader.h"
#include "runtime/core/textdecoding.h"
#include "sampleentry.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool writeSample(const QString& path, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    qsizetype written = 0;
    for (int run = 0; written < size; ++run)
        written += file.write(sampleEntry(run));
    return file.flush();
}

qsizetype countLines(const QString& path)
{
    runtime::LineReader reader(path);
    runtime::ReadLine line;
    qsizetype count = 0;
    while (reader.next(line))
        ++count;
    return count;
}

qsizetype decodeLines(const QString& path)
{
    runtime::LineReader reader(path);
    runtime::ReadLine line;
    qsizetype characters = 0;
    while (reader.next(line))
        characters += runtime::decodeLine(line.bytes).size();
    return characters;
}

// Runs `work` in a child and prints its time and the child's peak resident memory.
void measure(const char* what, const std::function<qsizetype()>& work)
{
    int result[2];
    if (::pipe(result) != 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        const auto start = Clock::now();
        const qsizetype produced = work();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        char line[256];
        const int length =
            std::snprintf(line, sizeof line, "    %-34s %8.1f ms   peak %6.0f MB   (%lld)\n", what,
                          ms, double(usage.ru_maxrss) / 1024.0, static_cast<long long>(produced));
        if (::write(result[1], line, std::size_t(length)) < 0)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(result[1]);
    char line[256];
    const ssize_t length = ::read(result[0], line, sizeof line - 1);
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    if (length > 0) {
        line[length] = '\0';
        std::fputs(line, stdout);
        std::fflush(stdout);
    }
}

void measureFile(const QString& path)
{
    measure("LineReader: count lines", [&] { return countLines(path); });
    measure("LineReader: skipLinesBefore(end)", [&] {
        runtime::LineReader reader(path);
        return reader.skipLinesBefore(reader.sizeAtOpen());
    });
    measure("LineReader + decodeLine", [&] { return decodeLines(path); });
}

// Measures the file at `path` under `heading`, once it has been written.
bool measureWritten(const QString& path, bool written, const QByteArray& heading)
{
    if (!written) {
        std::fputs("the sample file could not be written\n", stderr);
        return false;
    }
    std::printf("%s:\n", heading.constData());
    measureFile(path);
    return true;
}

int measureAll(const BenchmarkFolder& folder)
{
    std::printf("(figures in brackets: bytes, characters or lines produced)\n");
    const QString path = folder.filePath(QStringLiteral("731.dat"));
    for (const int megabytes : {1, 10, 50}) {
        if (!measureWritten(path, writeSample(path, qsizetype(megabytes) * 1024 * 1024),
                            QByteArray::number(megabytes) +
                                " MB results file (file in the page cache)"))
            return 1;
    }
    const struct
    {
        const char* name;
        qsizetype megabytes;
        QByteArray unit;
    } hostile[] = {{"12 MB of lone CRs", 12, "\r"},
                   {"20 MB of 2-byte lines", 20, "a\n"},
                   {"100 MB line without an end", 100, "x"}};
    for (const auto& file : hostile) {
        if (!measureWritten(path, writeRepeated(path, file.megabytes * 1024 * 1024, file.unit),
                            file.name))
            return 1;
    }
    QFile::remove(path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runInBenchmarkFolder(argc, argv, measureAll);
}
