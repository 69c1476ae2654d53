// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints how long a results entry takes to append (the file's lock and the lock file beside
// it, one write, fdatasync, close), alone and with sixteen programs appending at once.
//   append_benchmark [FOLDER]
// FOLDER is where the results file is written (default: a new folder in the system's
// temporary folder); flushing costs what that folder's disk makes it cost.

#include "benchmarkfolder.h"
#include "runtime/core/error.h"
#include "runtime/core/textfile.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Builds recognisable fixed-size entries, times runtime::appendWhole on them in one process, then
// in forked writers sharing a second file. Closing one pipe releases the writers together; another
// brings back the slowest append of a writer that finished. The shared file is then read back and
// compared with freshly built entries, so entry() must give the same bytes for the same arguments
// in writer and check. The concurrent part runs only if the single one succeeded.
constexpr int singleAppends = 500;
constexpr int writers = 16;
constexpr int entriesEach = 200;
constexpr int entrySize = 4096;

// Fixed size, naming its writer and number, so that the file can be checked afterwards.
QByteArray entry(int writer, int number)
{
    QByteArray text = "\r\n--Begin Entry-- " + QByteArray::number(writer) + ' ' +
                      QByteArray::number(number) + "\r\n";
    // The filler leaves two bytes for the closing CR LF. For writer 3, number 7 the header takes
    // 23 bytes, so 4071 letters 'd' follow and the total is 4096.
    text += QByteArray(entrySize - text.size() - 2, char('a' + writer % 26));
    return text + "\r\n";
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Sorts its own copy, so the caller's order stays. There must be at least one value, as size() - 1
// is unsigned.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cast rounds to the nearest index: of 500 values, 0.95 gives 474.55 and
    // so index 474, and 1.0 gives the last, 499.
    const auto at = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
    return values[at];
}

bool singleAppend(const QString& path)
{
    std::vector<double> times;
    times.reserve(singleAppends);
    try {
        for (int number = 0; number < singleAppends; ++number) {
            const QByteArray bytes = entry(0, number);
            // The entry is built before the clock starts, so only the append is timed.
            const auto start = Clock::now();
            runtime::appendWhole(path, bytes);
            times.push_back(milliseconds(Clock::now() - start));
        }
    } catch (const runtime::Error& error) {
        std::printf("append failed: %s\n", error.what());
        return false;
    }
    std::printf(
        "One append of a %d-byte entry (both locks, write, fdatasync, close), %d appends:\n",
        entrySize, singleAppends);
    std::printf("  median %.3f ms, p95 %.3f ms, min %.3f ms, max %.3f ms\n", percentile(times, 0.5),
                percentile(times, 0.95), percentile(times, 0.0), percentile(times, 1.0));
    return true;
}

// Whole, each writer's entries in order, none lost or doubled, and nothing else.
bool fileIsWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // With the exact size, 16 x 200 x 4096 = 13107200 bytes, every slice below is a full entry.
    if (bytes.size() != qsizetype(writers) * entriesEach * entrySize)
        return false;
    std::vector<int> next(writers, 0);
    for (qsizetype at = 0; at < bytes.size(); at += entrySize) {
        const QByteArray found = bytes.mid(at, entrySize);
        // 18 is the length of the fixed text ahead of the writer's number, CR LF and blank
        // included; it must change along with entry().
        const qsizetype blank = found.indexOf(' ', 18);
        const int writer = found.mid(18, blank - 18).toInt();
        // The range test comes first because writer indexes next. Comparing all the bytes also
        // rejects a number that did not parse, which toInt() turns into 0.
        if (writer < 0 || writer >= writers || found != entry(writer, next[writer]))
            return false;
        ++next[writer];
    }
    // An entry too many from one writer passes the loop but leaves another short, which shows
    // here.
    return std::all_of(next.begin(), next.end(), [](int count) { return count == entriesEach; });
}

bool concurrentAppends(const QString& path)
{
    int go[2];
    int longest[2]; // each writer reports its longest append, lock wait included
    if (::pipe(go) != 0 || ::pipe(longest) != 0)
        return false;
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t child = ::fork();
        // The child leaves through _exit, so it neither flushes output buffered by the parent a
        // second time nor runs the destructor that removes the folder.
        if (child == 0) {
            ::close(go[1]);
            ::close(longest[0]);
            char start;
            // Blocks until no process holds the pipe's write end, then returns 0; this is why each
            // child closes its own copy first.
            if (::read(go[0], &start, 1) < 0)
                ::_exit(3);
            double slowest = 0;
            try {
                for (int number = 0; number < entriesEach; ++number) {
                    const QByteArray bytes = entry(writer, number);
                    const auto begun = Clock::now();
                    runtime::appendWhole(path, bytes);
                    slowest = std::max(slowest, milliseconds(Clock::now() - begun));
                }
            } catch (const runtime::Error& error) {
                std::fprintf(stderr, "writer %d: %s\n", writer, error.what());
                ::_exit(1);
            }
            // A double is far below the pipe's atomic write size, so reports do not mix, and all
            // sixteen fit in the pipe before the parent reads.
            if (::write(longest[1], &slowest, sizeof slowest) != sizeof slowest)
                ::_exit(4);
            ::_exit(0);
        }
        if (child < 0)
            return false;
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(longest[1]);
    const auto start = Clock::now();
    ::close(go[1]); // every writer starts now
    bool allSucceeded = true;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // The wait stands outside this condition, so every child is reaped even after one has
        // failed.
        allSucceeded = allSucceeded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const double total = milliseconds(Clock::now() - start);
    double slowest = 0;
    // Ends at end of file, once the parent's write end is closed and the writers have exited.
    for (double reported = 0; ::read(longest[0], &reported, sizeof reported) == sizeof reported;)
        slowest = std::max(slowest, reported);
    ::close(longest[0]);
    const int entries = writers * entriesEach;
    std::printf("%d processes x %d entries of %d bytes at once:\n", writers, entriesEach,
                entrySize);
    std::printf("  total %.0f ms, %.0f entries/s, %.3f ms per entry\n", total,
                entries / (total / 1000.0), total / entries);
    std::printf("  longest single append, waiting for the lock included: %.1f ms\n", slowest);
    const bool whole = allSucceeded && fileIsWhole(path);
    std::printf("  every append succeeded and the file is whole: %s\n", whole ? "yes" : "NO");
    return whole;
}

} // namespace

int main(int argc, char** argv)
{
    return runInBenchmarkFolder(argc, argv, [](const BenchmarkFolder& folder) {
        const QString single = folder.filePath(QStringLiteral("single.dat"));
        const QString shared = folder.filePath(QStringLiteral("shared.dat"));
        // A folder named by the user may hold files of an earlier run; appending to them would
        // break the size check.
        QFile::remove(single);
        QFile::remove(shared);
        const bool ok = singleAppend(single) && concurrentAppends(shared);
        QFile::remove(single);
        QFile::remove(shared);
        return ok ? 0 : 1;
    });
}
