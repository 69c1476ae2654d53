#pragma once

class QObject;

namespace runtime {

// Start-up measurement for the benchmark, off unless asked for in the environment.
// WORDMERE_REPORT_FIRST_SHOW=1: once the program's first window has been painted, one line
// "wordmere-first-show <ns>" goes to standard error, <ns> being the monotonic clock
// (std::chrono::steady_clock, CLOCK_MONOTONIC) in nanoseconds.
// WORDMERE_EXIT_AFTER_FIRST_SHOW=1: the program then ends.
// Only the first window a program passes here is watched.
void watchFirstShow(QObject* window);

} // namespace runtime
