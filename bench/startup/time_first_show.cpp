// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// time_first_show PROGRAM [ARGUMENT...]
//
// Starts PROGRAM, a program built with the first-show probe (firstshowprobe.cpp), ends it
// once it has reported its first screen painted and prints the milliseconds from just
// before it was started to that moment. Both times are read from the monotonic clock.
// Exit status 1 when the program ends without reporting.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char Marker[] = "wordmere-first-show ";

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: time_first_show PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "time_first_show: %s: %s\n", argv[1], std::strerror(spawned));
        return 2;
    }

    // Read until the report's line is complete, or until the program ends by itself.
    std::string output;
    std::size_t at = std::string::npos;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
        output.append(chunk, std::size_t(got));
        at = output.find(Marker);
        if (at != std::string::npos && output.find('\n', at) != std::string::npos) {
            kill(child, SIGTERM);
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    if (at == std::string::npos) {
        std::fprintf(stderr, "time_first_show: %s reported no first screen\n%s", argv[1],
                     output.c_str());
        return 1;
    }
    const long long shown = std::atoll(output.c_str() + at + std::strlen(Marker));
    const long long start =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    std::printf("%.2f\n", double(shown - start) / 1e6);
    return 0;
}
