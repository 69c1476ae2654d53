#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints how long the launcher leaves the window manager's ping (_NET_WM_PING) unanswered
while the server of its shared folder does not answer: an SSH server of its own on
127.0.0.1 and one sshfs mount (the end-to-end test's, e2e/sshshare.py), the server's
processes stopped with SIGSTOP.

Usage: stalled_share_benchmark.py [--bin DIR] [--seconds N]
  --bin      the built programs (default: build/bin); a copy built on earlier code compares
  --seconds  how long the server stays stopped while View Results is pressed (default: 10)

Figures: the start with the server stopped (the launcher started in the share), Subject
Modules -> Homonyms and View Results (pressed each second) while it is stopped, the file
shown once the server answers, and Quit while a read waits. Runs as root or as a user who may
mount FUSE file systems; needs sshd, sshfs, Xvfb, openbox and xdotool.
"""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "e2e"))

import sshshare  # noqa: E402
from harness import CheckFailed, Desktop  # noqa: E402
from netwmping import PingWatch  # noqa: E402
from shared_folder_run import MAIN_MENU, REPORT  # noqa: E402

RESULTS = b"\r\n--Begin Entry--\r\nCompleted By             :Learner On A Share\r\n--End Entry--\r\n"
# Longest a ping is waited for: longer counts as this long.
PATIENCE = 60.0
START_PATIENCE = 15.0


def ms(seconds):
    return f"{seconds * 1000:.0f} ms"


def answers(watch):
    if watch.unanswered:
        return "no answer at all while stopped"
    return f"longest ping answer {ms(watch.longest)} ({watch.pings} pings)"


def watched(desktop, window, seconds, every_second=None):
    """The longest ping answer of `window` over `seconds`, calling every_second() meanwhile."""
    watch = PingWatch(desktop.env["DISPLAY"], window, patience=PATIENCE)
    try:
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if every_second:
                every_second()
            time.sleep(1)
    finally:
        watch.stop()
    return watch


def measure(desktop, share, pc, seconds):
    # Started in the share before it stops; the launcher itself (exec) only after.
    shell = subprocess.Popen(["sh", "-c", f'read go; exec "{desktop.bin_dir}/WORDMER1"'],
                             cwd=pc, env=desktop.env, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop.processes.append(shell)
    time.sleep(0.5)
    share.stop_answering()
    started = time.monotonic()
    shell.stdin.write(b"\n")
    shell.stdin.close()
    try:
        logo = desktop.wait_window("Kestrune Development", timeout=START_PATIENCE)
        print(f"start, server stopped: splash shown after {ms(time.monotonic() - started)}")
    except CheckFailed:
        print(f"start, server stopped: no window within {START_PATIENCE:.0f} s")
        share.answer_again()
        logo = desktop.wait_window("Kestrune Development")
    desktop.key(logo, "Return")
    menu = desktop.wait_window(MAIN_MENU)

    desktop.key(menu, "alt+s", "h")
    watch = watched(desktop, menu, 3)
    print(f"Subject Modules -> Homonyms, server stopped: {answers(watch)}")
    share.answer_again()
    time.sleep(1)
    menu = desktop.activate(desktop.visible_windows(MAIN_MENU)[0])
    desktop.key(menu, "alt+p", "h")
    report = desktop.wait_maximised_window(REPORT, "the report screen")

    share.stop_answering()
    watch = watched(desktop, report, seconds, lambda: desktop.key(report, "alt+v"))
    print(f"View Results each second, server stopped {seconds} s: {answers(watch)}")
    share.answer_again()
    answered = time.monotonic()
    while time.monotonic() - answered < PATIENCE:
        shown = desktop.copy_from(report, "ctrl+a", "ctrl+c", attempts=3)
        if "Learner On A Share" in shown:
            print(f"file shown {ms(time.monotonic() - answered)} after the server answered")
            break
        time.sleep(0.1)

    share.stop_answering()
    desktop.key(report, "alt+v")
    time.sleep(0.5)
    menu = desktop.activate(desktop.visible_windows(MAIN_MENU)[0])
    desktop.key(menu, "alt+x", "q")
    try:
        desktop.read_message("Wordmere Level I")
    except CheckFailed:
        print("Quit, server stopped: no farewell message within 15 s")
        return
    asked = time.monotonic()
    launcher = shell.pid  # the shell became the launcher (exec)
    while time.monotonic() - asked < PATIENCE:
        with open(f"/proc/{launcher}/stat", "rb") as stat:
            if stat.read().rsplit(b")", 1)[1].split()[0] == b"Z":
                break
        time.sleep(0.01)
    print(f"Quit, server stopped: screen thread ended {ms(time.monotonic() - asked)} after "
          "the farewell message")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default=os.path.join(HERE, os.pardir, "build", "bin"))
    parser.add_argument("--seconds", type=int, default=10)
    options = parser.parse_args()
    os.environ["WORDMERE_BIN_DIR"] = os.path.abspath(options.bin)
    os.environ.setdefault("WORDMERE_SHOTS_DIR", os.path.join(os.path.abspath(options.bin),
                                                             os.pardir, "bench-shots"))
    with sshshare.SshShare() as share:
        pc = share.mount("pc1")
        with open(os.path.join(share.folder, "731.dat"), "wb") as f:
            f.write(RESULTS)
        with Desktop("stalled-share-benchmark") as desktop:
            try:
                measure(desktop, share, pc, options.seconds)
            finally:
                share.answer_again()


if __name__ == "__main__":
    main()
