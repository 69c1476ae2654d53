// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints how appends fare when many computers append to one results file on a shared
// folder, each folder given standing for one computer's mount of it:
//   shared_append_benchmark [--writers N] [--entries N] [--rounds N] [--failing-writer]
//                           FOLDER...
// Each round starts N writer processes at once, writer w on FOLDER[w % folders], each
// appending its entries to 731.dat there. With --failing-writer, the last folder is one more
// writer's own, which appends under a file size limit, so that its appends fail. Then the file
// is read back: every entry whole or not, lost or not. Prints the time per append, the
// longest wait for the locks, and what became of the entries.

#include "runtime/core/error.h"
#include "runtime/core/textfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Forks the writers, gathers their timings through a pipe and checks the file against what they
// were to write. main() takes the Settings from parse(), runs the rounds one after another and
// reads the file back through the first folder. runRound() holds its children at one pipe until
// the last is forked, and runWriter() reports a Sample per append through another. The text from
// entry() depends only on writer, round and number, so main() can rebuild an entry it finds and
// compare the two. The writer numbered settings.writers is the limited one, whose figures are kept
// apart.
constexpr int EntrySize = 3000; // about a results entry

struct Settings
{
    int writers = 30;
    int entries = 10;
    int rounds = 1;
    bool failingWriter = false;
    QStringList folders;
};

// What one writer sends back per append: how long it took, how long of it was spent
// waiting for the locks, and whether it succeeded.
struct Sample
{
    int writer = 0;
    double milliseconds = 0;
    double waitedMilliseconds = 0;
    // 1 or 0, so that main() can add it up.
    int succeeded = 0;
};

// Each entry has EntrySize bytes: writer 7, round 0, number 3 gives "W07 R00 N0003 " (14 bytes),
// 2984 times 'h' and the line end. main() reads the numbers back at offsets 1, 5 and 9, which hold
// for writers and rounds below 100 and numbers below 10000.
QByteArray entry(int writer, int round, int number)
{
    QByteArray text = QByteArrayLiteral("W") + QByteArray::number(writer).rightJustified(2, '0') +
                      " R" + QByteArray::number(round).rightJustified(2, '0') + " N" +
                      QByteArray::number(number).rightJustified(4, '0') + ' ';
    text += QByteArray(EntrySize - text.size() - 2, char('a' + writer % 26));
    return text + "\r\n";
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Takes the value nearest to the asked place in sorted order, without interpolating. Of 300
// values, 0.95 gives 0.95 * 299 + 0.5 = 284.55, so index 284, and 1.0 gives the last one, the
// maximum.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5)];
}

// A file that cannot be looked up counts as empty, as before the first round, when main() has
// removed it.
qint64 sizeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_size) : 0;
}

[[noreturn]] void runWriter(const QString& path, int writer, int round, int entries, int go,
                            int report)
{
    char start;
    // Nothing is ever written to this pipe: the read returns 0 once the last write end is closed,
    // which sets all the writers off together.
    if (::read(go, &start, 1) < 0)
        ::_exit(3);
    for (int number = 0; number < entries; ++number) {
        Sample sample;
        sample.writer = writer;
        runtime::AppendOptions options;
        // Adds the time the sleep really took, not the step asked for, so that oversleeping counts
        // as waiting too.
        options.pause = [&sample](std::chrono::milliseconds step) {
            const auto begun = Clock::now();
            std::this_thread::sleep_for(step);
            sample.waitedMilliseconds += milliseconds(Clock::now() - begun);
        };
        const auto begun = Clock::now();
        // A failed append is a result, not an end: succeeded stays 0, the sample is still sent and
        // the next entry is tried.
        try {
            runtime::appendWhole(path, entry(writer, round, number), options);
            sample.succeeded = 1;
        } catch (const runtime::Error&) {
        }
        sample.milliseconds = milliseconds(Clock::now() - begun);
        // A pipe takes so small a write in one piece, so the samples of different writers do not
        // mix.
        if (::write(report, &sample, sizeof sample) != sizeof sample)
            ::_exit(4);
    }
    ::_exit(0);
}

// One round: every writer at once; their samples go to `samples`.
bool runRound(const Settings& settings, int round, std::vector<Sample>& samples)
{
    int go[2];
    int report[2];
    if (::pipe(go) != 0 || ::pipe(report) != 0)
        return false;
    const QString first = settings.folders.first() + QStringLiteral("/731.dat");
    const QString own = settings.folders.last() + QStringLiteral("/731.dat");
    const qsizetype shared = settings.folders.size() - (settings.failingWriter ? 1 : 0);
    const int total = settings.writers + (settings.failingWriter ? 1 : 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < total; ++writer) {
        const bool failing = writer == settings.writers;
        const QString path =
            failing ? own : settings.folders.at(writer % shared) + QStringLiteral("/731.dat");
        // Room for a part of one entry only: its appends fail part way or at once.
        const rlim_t limit = rlim_t(sizeOf(first)) + EntrySize / 3;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            ::close(report[0]);
            // The limit was worked out before the fork, while the writers still waited: 1000 bytes
            // in the first round, the file's size then plus 1000 in later ones. SIGXFSZ has to be
            // ignored, or the first write over the limit would kill the child instead of failing
            // with an error.
            if (failing) {
                const rlimit fileSize{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
                ::signal(SIGXFSZ, SIG_IGN);
            }
            runWriter(path, writer, round, settings.entries, go[0], report[1]);
        }
        if (child < 0)
            return false;
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(report[1]);
    ::close(go[1]);
    bool ok = true;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit codes 3 and 4 of runWriter() or death by a signal spoil the round; failed appends
        // do not.
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The parent has closed its own write end and the children are gone, so the read returns 0
    // after the last sample and ends the loop.
    for (Sample sample; ::read(report[0], &sample, sizeof sample) == sizeof sample;)
        samples.push_back(sample);
    ::close(report[0]);
    return ok;
}

Settings parse(int argc, char** argv, bool& valid)
{
    Settings settings;
    valid = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument = argv[i];
        // Takes the argument after the option and moves i past it. An option at the very end makes
        // the whole line invalid, and text that is no number becomes 0, which the check after the
        // loop turns down.
        const auto number = [&](int& into) {
            valid = valid && i + 1 < argc;
            if (valid)
                into = std::atoi(argv[++i]);
        };
        if (argument == "--writers")
            number(settings.writers);
        else if (argument == "--entries")
            number(settings.entries);
        else if (argument == "--rounds")
            number(settings.rounds);
        else if (argument == "--failing-writer")
            settings.failingWriter = true;
        else
            settings.folders.append(QFile::decodeName(argument));
    }
    // The limited writer takes the last folder for itself, so it needs a second one; this also
    // keeps the divisor in runRound()'s writer % shared above zero.
    valid = valid && settings.folders.size() > (settings.failingWriter ? 1 : 0) &&
            settings.writers > 0 && settings.entries > 0 && settings.rounds > 0;
    return settings;
}

} // namespace

int main(int argc, char** argv)
{
    bool valid = false;
    const Settings settings = parse(argc, argv, valid);
    if (!valid) {
        std::fputs("usage: shared_append_benchmark [--writers N] [--entries N] [--rounds N] "
                   "[--failing-writer] FOLDER...\n",
                   stderr);
        return 2;
    }
    const QString path = settings.folders.first() + QStringLiteral("/731.dat");
    // Entries left by an earlier run would be counted as this one's.
    QFile::remove(path);

    std::vector<Sample> samples;
    bool ok = true;
    const auto started = Clock::now();
    // runRound() stands before ok, so that the remaining rounds still run after one has failed.
    for (int round = 0; round < settings.rounds; ++round)
        ok = runRound(settings, round, samples) && ok;
    const double total = milliseconds(Clock::now() - started);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("the results file cannot be read back\n");
        return 1;
    }
    const QByteArray bytes = file.readAll();
    // Whole entries by writer, round and number; anything else is a broken piece.
    std::map<std::tuple<int, int, int>, int> found;
    int broken = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const QByteArray candidate = bytes.mid(at, EntrySize);
        bool writerOk = false;
        bool roundOk = false;
        bool numberOk = false;
        const int writer = candidate.mid(1, 2).toInt(&writerOk);
        const int round = candidate.mid(5, 2).toInt(&roundOk);
        const int number = candidate.mid(9, 4).toInt(&numberOk);
        // The numbers only tell which entry to rebuild; all 3000 bytes have to match, so a piece
        // cut short at the end of the file is no whole entry.
        if (writerOk && roundOk && numberOk && candidate == entry(writer, round, number)) {
            ++found[{writer, round, number}];
            at += EntrySize;
            continue;
        }
        ++broken;
        // Goes on at the next 'W' that follows a line end; the filler is lower-case letters, so it
        // cannot look like one. Without such a place, the rest of the file is one broken piece.
        const qsizetype next = bytes.indexOf("\r\nW", at + 1);
        at = next < 0 ? bytes.size() : next + 2;
    }

    std::vector<double> times;
    std::vector<double> waits;
    int succeeded = 0;
    int attempts = 0;
    int failingFailures = 0;
    for (const Sample& sample : samples) {
        // Left out of the times and waits, which would otherwise mix in appends meant to fail.
        if (sample.writer == settings.writers) {
            failingFailures += 1 - sample.succeeded;
            continue;
        }
        ++attempts;
        times.push_back(sample.milliseconds);
        waits.push_back(sample.waitedMilliseconds);
        succeeded += sample.succeeded;
    }
    // Goes through what should be there, not what was found, so whole and lost add up to writers *
    // entries * rounds, 300 by default. An entry whose append reported failure counts as lost too.
    int whole = 0;
    int lost = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        for (int writer = 0; writer < settings.writers; ++writer) {
            for (int number = 0; number < settings.entries; ++number) {
                const auto it = found.find({writer, round, number});
                if (it == found.end())
                    ++lost;
                else
                    ++whole;
            }
        }
    }
    int failingWhole = 0;
    for (const auto& [key, count] : found)
        failingWhole += std::get<0>(key) == settings.writers ? count : 0;

    std::printf("%d writers over %lld folder(s), %d entries each, %d round(s)%s\n",
                settings.writers, static_cast<long long>(settings.folders.size()), settings.entries,
                settings.rounds,
                settings.failingWriter ? ", one more writer under a file size limit" : "");
    std::printf("  time per append: median %.2f ms, p95 %.2f ms, max %.1f ms; all in %.0f ms\n",
                percentile(times, 0.5), percentile(times, 0.95), percentile(times, 1.0), total);
    std::printf("  longest wait for the locks: %.1f ms\n", percentile(waits, 1.0));
    std::printf("  appends reported saved: %d of %d\n", succeeded, attempts);
    std::printf("  entries of the writers: %d whole, %d lost, %d broken pieces in the file\n",
                whole, lost, broken);
    if (settings.failingWriter)
        std::printf("  the limited writer: %d of %d appends failed, %d entries of it whole in "
                    "the file\n",
                    failingFailures, settings.entries * settings.rounds, failingWhole);
    // Tells only whether the writers ran through; lost or broken entries show in the printed
    // figures alone.
    return ok ? 0 : 1;
}
