#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: the launcher on a shared folder whose server stops answering (its SFTP server
stopped with SIGSTOP, the sshfs mount left in place, as a hung server leaves it).

1. View Results while the server does not answer: the launcher keeps answering the window
   manager's ping (_NET_WM_PING) all along, and the report screen says "731.DAT could not be
   read: the results folder does not answer."; a second View Results starts no second read.
   Once the server answers again (SIGCONT), the box shows the file by itself.
2. The class summary open while the server stops answering: through its looks for a change
   every two seconds and a Refresh (F5), it keeps answering the ping.
3. Subject Modules -> Homonyms while the server does not answer: the launcher keeps
   answering. Exit -> Quit while a View Results waits for the stopped server (the class
   summary still open): the launcher's screens end at once.

Prints the longest ping answer while the server was stopped. Skipped (77), saying why,
where /dev/fuse is missing or no FUSE file system may be mounted. Network: 127.0.0.1 only.
"""

import os
import sys
import time

import sshshare
from harness import Desktop, check, check_equal, run_test, wait_until
from netwmping import PingWatch
from shared_folder_run import LAUNCHER_TITLE, MAIN_MENU, REPORT, open_report

RESULTS = b"\r\n--Begin Entry--\r\nCompleted By             :Learner On A Share\r\n--End Entry--\r\n"
SUMMARY = "Class Summary - Wordmere 731 Homonyms"
NO_ANSWER = "731.DAT could not be read: the results folder does not answer."
# Longest the launcher may take to answer a ping while the share stalls, in seconds.
ANSWER_LIMIT = 0.5


def check_answered(watch, who):
    """Every ping `watch` asked of `who` was answered, each within ANSWER_LIMIT."""
    print(f"{who}, server stopped: {watch.pings} pings, longest answer "
          f"{watch.longest * 1000:.0f} ms, {watch.unanswered} unanswered")
    check(watch.pings > 50, f"only {watch.pings} pings were asked of {who}")
    check_equal(watch.unanswered, 0, f"pings {who} left unanswered")
    check(watch.longest < ANSWER_LIMIT,
          f"{who} took {watch.longest * 1000:.0f} ms to answer a ping")


def box_text(desktop, report):
    """What the report box holds, copied with Ctrl+A, Ctrl+C."""
    desktop.activate(report)
    return desktop.copy_from(report, "ctrl+a", "ctrl+c", attempts=3)


def view_results_while_stalled(desktop, share, report):
    """Case 1."""
    watch = PingWatch(desktop.env["DISPLAY"], report)
    try:
        share.stop_answering()
        stopped = time.monotonic()
        desktop.key(report, "alt+v")
        time.sleep(3)  # past the two seconds after which the box says so
        shown = box_text(desktop, report)
        check_equal(shown, NO_ANSWER, "the report box while the server does not answer")
        desktop.screenshot("report-no-answer")
        desktop.key(report, "alt+v")
        time.sleep(1)
    finally:
        watch.stop()
    print(f"the server was stopped {time.monotonic() - stopped:.1f} s")
    check_answered(watch, "the launcher")

    share.answer_again()
    answered = time.monotonic()

    def file_shown():
        shown = box_text(desktop, report)
        return shown if "Learner On A Share" in shown else None

    shown = wait_until("the report box to show the file once the server answers", file_shown,
                       timeout=20)
    check_equal(shown, RESULTS.decode(), "the report box once the server answers")
    print(f"the file was shown {time.monotonic() - answered:.1f} s after the server answered")
    desktop.screenshot("report-answered")
    return report


def summary_while_stalled(desktop, share, report):
    """Case 2."""
    desktop.activate(report)
    desktop.key(report, "alt+s")
    summary = desktop.wait_window(SUMMARY)
    time.sleep(2)  # its first read of the file, which answers
    watch = PingWatch(desktop.env["DISPLAY"], summary)
    try:
        share.stop_answering()
        time.sleep(2.5)  # past a look for a change
        desktop.key(summary, "F5")
        time.sleep(3)
        desktop.screenshot("class-summary-while-stalled")
    finally:
        watch.stop()
        share.answer_again()
    check_answered(watch, "the class summary")


def quit_while_stalled(desktop, share, report, launcher):
    """Case 3. The launcher's screens go at once and its screen thread ends; the process
    itself ends once the server answers, since no one can end a thread that waits on a FUSE
    mount for a call its server has taken (the kernel waits for the answer)."""
    share.stop_answering()
    desktop.activate(report)
    desktop.key(report, "alt+v")
    time.sleep(0.5)
    menu = desktop.activate(desktop.visible_windows(MAIN_MENU)[0])
    # A module started meanwhile starts in the share, as the launcher holds it, without
    # a change of folder by its path, which would wait for the server.
    watch = PingWatch(desktop.env["DISPLAY"], menu)
    try:
        desktop.key(menu, "alt+s", "h")
        time.sleep(1)
    finally:
        watch.stop()
    check(watch.pings > 10 and watch.unanswered == 0 and watch.longest < ANSWER_LIMIT,
          f"Subject Modules -> Homonyms: {watch.unanswered} of {watch.pings} pings unanswered, "
          f"longest answer {watch.longest * 1000:.0f} ms")
    menu = desktop.activate(menu)
    desktop.key(menu, "alt+x", "q")
    desktop.read_message(LAUNCHER_TITLE)
    asked = time.monotonic()

    def screen_thread_ended():
        if launcher.poll() is not None:
            return True
        with open(f"/proc/{launcher.pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] == b"Z"

    wait_until("the launcher's screen thread to end", screen_thread_ended, timeout=5)
    ended = time.monotonic() - asked
    check_equal(desktop.visible_windows(REPORT) + desktop.visible_windows(MAIN_MENU), [],
                "the launcher's windows once it ended")
    share.answer_again()
    wait_until("the launcher to end once the server answers", lambda: launcher.poll() is not None,
               timeout=20)
    print(f"the launcher ended {ended:.2f} s after its farewell message, while its read "
          "waited for the stopped server")


def main():
    sshshare.skip_unless_possible()

    def body():
        with sshshare.SshShare() as share:
            try:
                pc = share.mount("pc1")
            except sshshare.MountRefused as refusal:
                print(f"SKIP: no FUSE file system can be mounted here ({refusal})")
                sys.exit(sshshare.SKIP)
            with open(os.path.join(share.folder, "731.dat"), "wb") as f:
                f.write(RESULTS)
            with Desktop("stalled-share") as desktop:
                try:
                    report = open_report(desktop, pc)
                    launcher = desktop.processes[-1]
                    report = view_results_while_stalled(desktop, share, report)
                    summary_while_stalled(desktop, share, report)
                    quit_while_stalled(desktop, share, report, launcher)
                finally:
                    # Before the desktop ends its programs: none can end while it waits.
                    share.answer_again()

    run_test(body)


if __name__ == "__main__":
    main()
