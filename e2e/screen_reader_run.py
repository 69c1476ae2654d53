#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: what a blind learner hears from the Orca screen reader.

Orca runs on the desktop's own session bus with speech turned off; its debug file holds
every utterance as a "SPEECH OUTPUT" line, which is what is checked:

- a drill screen is announced by its caption and at once, with no key pressed, by its
  focused answer box's name and the sentence the box completes;
- a message of CHECK ANSWER is read once;
- Progress Reports -> Homonyms announces the report screen and its results box;
- its Class Summary is announced by its caption, its top lines (with who needs help and who
  never ran) and its tab; Tab into the Learners table reads its first row, the arrow keys a
  cell with its column header, a learner who needs help with those words; Ctrl+Tab announces
  the Questions table; Sort by says its choice, and each choice in its open list; a tab's key
  takes the focus into its page even when the tab is shown; each chart reads out its numbers;
  a question's view says its sentence and right answer, and each of its tables its first row.

Exit code 77 (skipped) when Orca is not installed, cannot start at all, or is already
running for this user (a screen reader in use is not replaced), except under CI=true, where
it has to run.
"""

import fcntl
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

import class_summary_run
import drillrun
from harness import CheckFailed, Desktop, check, check_equal, run_test, wait_until

SKIPPED = 77
ANNOUNCE_TIMEOUT = 15
TURN_TIMEOUT = 120
EMPTY_BOX_MESSAGE = ("You must attempt to answer the question in order to check the answer!  "
                     "You have not entered anything as an answer!")
LINE_BUFFERED_DEBUG_FILE = """\
import builtins
import os

_debug_file = os.environ.get("WORDMERE_ORCA_DEBUG_FILE")
_open = builtins.open


def _open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if _debug_file and file == _debug_file and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_line_buffered
"""
MAIN_MENU = "Main Menu - Kestrune Development"
REPORT = "Report Wordmere 731 Homonyms"
NEVER_RAN = "Uma Reyes"
TOP_LINES = ("10 runs by 10 learners, 2026-09-01 08:30 to 2026-09-01 08:45. Needs help (latest run "
             "below 70 %): Student 9, Student 10. Stopped (no run in the last 7 days, needs help): "
             f"Student 9, Student 10. Never ran: {NEVER_RAN}.")
SPEECH = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'\s*\{", re.MULTILINE)


class CannotStart(Exception):
    pass


class ScreenReader:
    """Orca on a session bus of the desktop's own, speaking into its debug file."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.log_path = os.path.join(desktop.scratch, "orca-debug.txt")

    def start(self):
        if not shutil.which("orca") or not shutil.which("dbus-daemon"):
            raise CannotStart("orca or dbus-daemon is not installed "
                              "(scripts/install-deps.sh installs both)")
        # Orca runs once per user: runs of this test from other build folders wait their
        # turn, and a screen reader the user is running is left alone.
        self._take_turn()
        running = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                 capture_output=True, text=True).stdout.split()
        if running:
            raise CannotStart(f"another Orca of this user is running (pid {', '.join(running)}) "
                              "and is left alone")
        self.desktop.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        # The programs find the screen reader as a learner's desktop would have them: through
        # the accessibility bus, which Orca switches on.
        for key in ("QT_ACCESSIBILITY", "NO_AT_BRIDGE"):
            self.desktop.env.pop(key, None)
        # Orca writes its debug file through a block buffer, so the last thing said could
        # wait there until more comes; a start-up hook of its Python makes that one file
        # line-buffered.
        hook_dir = os.path.join(self.desktop.scratch, "orca-hook")
        os.makedirs(hook_dir, exist_ok=True)
        with open(os.path.join(hook_dir, "sitecustomize.py"), "w", encoding="utf-8") as hook:
            hook.write(LINE_BUFFERED_DEBUG_FILE)
        self.desktop.env["WORDMERE_ORCA_DEBUG_FILE"] = self.log_path
        self.desktop.env["PYTHONPATH"] = hook_dir
        try:
            orca = self.desktop.spawn(["orca", "--disable", "speech",
                                       "--debug-file", self.log_path])
        finally:
            for key in ("WORDMERE_ORCA_DEBUG_FILE", "PYTHONPATH"):
                del self.desktop.env[key]
        deadline = time.monotonic() + 60
        while "ORCA: Starting registry" not in self._log():
            if orca.poll() is not None:
                raise CannotStart(f"orca ended at once with exit code {orca.returncode}")
            check(time.monotonic() < deadline, "Orca did not get ready within 60 s; its "
                  "debug file ends:\n" + "\n".join(self._log().splitlines()[-15:]))
            time.sleep(0.2)
        return self

    def _take_turn(self):
        path = os.path.join(tempfile.gettempdir(), f"wordmere-screen-reader-{os.getuid()}.lock")
        self._turn = open(path, "w")  # held until this process ends
        deadline = time.monotonic() + TURN_TIMEOUT
        while True:
            try:
                fcntl.flock(self._turn, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return
            except BlockingIOError:
                check(time.monotonic() < deadline,
                      f"another screen reader run held {path} for {TURN_TIMEOUT} s")
                time.sleep(0.5)

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        self.desktop.spawn(["dbus-daemon", "--session", "--nofork",
                            f"--print-address={write_end}"], pass_fds=(write_end,))
        os.close(write_end)
        address = b""
        deadline = time.monotonic() + 20
        while not address.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise CannotStart("the session bus did not report its address")
            if select.select([read_end], [], [], min(remaining, 0.5))[0]:
                chunk = os.read(read_end, 256)
                if not chunk:
                    break
                address += chunk
        os.close(read_end)
        if not address.strip():
            raise CannotStart("the session bus did not start")
        return address.decode().strip()

    def _log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def heard(self):
        """Every utterance so far, in order."""
        return [match.group(1) for match in SPEECH.finditer(self._log())]

    def mark(self):
        return len(self.heard())

    def wait_heard(self, expected, since, what, timeout=ANNOUNCE_TIMEOUT):
        """Waits until the utterances after `since` hold `expected` in that order; returns
        them. Orca ends an utterance in a full stop or not, by what follows it: that stop
        does not count."""

        def same_words(utterance, wanted):
            return utterance.removesuffix(".") == wanted.removesuffix(".")

        def heard_in_order():
            said = self.heard()[since:]
            position = 0
            for utterance in said:
                if position < len(expected) and same_words(utterance, expected[position]):
                    position += 1
            return said if position == len(expected) else None

        try:
            return wait_until(what, heard_in_order, timeout, interval=0.2)
        except CheckFailed:
            said = self.heard()[since:]
            raise CheckFailed(f"{what}: expected to hear, in order, {expected!r}; "
                              f"Orca said {said!r}") from None


def press_and_hear(desktop, reader, window, chord, caption, expected, what):
    """Presses chord in window, waits for the window captioned `caption` to come up and for
    Orca to say `expected` with no further key pressed; returns that window and what Orca
    said since the key."""
    since = reader.mark()
    desktop.key_by_hand(window, chord)
    shown = desktop.wait_window(caption)
    return shown, reader.wait_heard(expected, since, what)


def drill_heard(number, box_name, sentence):
    caption = drillrun.drill_caption(number)
    return (caption, [f"{caption} frame.", f"{box_name} text.", sentence],
            f"DRILL{number} announced with its focused box")


def hear_drills(desktop, reader):
    process = desktop.start("731")
    splash = desktop.wait_window("KESTRUNE SOFTWARE")
    reader.wait_heard(["KESTRUNE SOFTWARE frame.", "OK push button."], 0,
                      "the splash announced")
    introduction, _ = press_and_hear(desktop, reader, splash, "Return", "KESTRUNE PRESENTS",
                                     ["KESTRUNE PRESENTS frame.", "OK push button."],
                                     "the introduction announced")
    prompt, _ = press_and_hear(desktop, reader, introduction, "Return", "User Login",
                               ["User Login dialog.", "Enter your name text."],
                               "the name prompt announced")
    desktop.type(prompt, "Ann")
    drill, _ = press_and_hear(desktop, reader, prompt, "Return", *drill_heard(
        1, "Answer", "Words that look or sound alike, yet have different meanings, are "
                     "called........"))
    desktop.screenshot("drill01")

    box, said = press_and_hear(desktop, reader, drill, "alt+c", drillrun.PROGRAM_TITLE,
                               [EMPTY_BOX_MESSAGE, "OK push button."],
                               "the CHECK ANSWER message read")
    desktop.screenshot("message")
    check_equal(said.count(EMPTY_BOX_MESSAGE), 1, "times the message was read")
    drill, _ = press_and_hear(desktop, reader, box, "Return", drillrun.drill_caption(1),
                              ["DRILL 1/30 frame.", "Answer text."],
                              "DRILL1 announced again with its box once the message is closed")

    drill, _ = press_and_hear(desktop, reader, drill, "alt+n", *drill_heard(
        2, "Answer", "The words in each pair sound alike but have different meanings. They "
                     "are called...."))
    drill, _ = press_and_hear(desktop, reader, drill, "alt+n", *drill_heard(
        3, "Answer 1", "Move to the ___________ of the ship's cabin."))
    desktop.screenshot("drill03")

    thanks, _ = press_and_hear(desktop, reader, drill, "alt+x", "THANKS",
                               ["THANKS frame.", "OK push button."],
                               "the farewell screen announced with its OK")
    desktop.key_by_hand(thanks, "alt+o")
    check_equal(process.wait(timeout=10), 0, "exit code of 731")


def hear_report_screen(desktop, reader):
    desktop.start("WORDMER1")
    logo = desktop.wait_window("Kestrune Development")
    reader.wait_heard(["Kestrune Development frame.", "OK push button."], 0,
                      "the launcher's splash announced")
    menu, _ = press_and_hear(desktop, reader, logo, "Return", MAIN_MENU,
                             [f"{MAIN_MENU} frame."], "the main menu announced")
    since = reader.mark()
    desktop.key_by_hand(menu, "alt+p")
    reader.wait_heard(["Homonyms."], since, "the Progress Reports menu open on Homonyms")
    press_and_hear(desktop, reader, menu, "h", REPORT, [f"{REPORT} frame.", "Results text."],
                   "the report screen announced with its results box")
    desktop.screenshot("report")
    return desktop.wait_window(REPORT)


def hear_class_summary(desktop, reader, report):
    """Class Summary (Alt+S) on a class of ten, one run each: Student 9 and Student 10, the
    last two in the table, are below 70 %. Enter on a learner and on a question opens their
    views."""
    class_summary_run.make_class_file(desktop, desktop.work_file("731.dat"), 10, learners=10)
    with open(desktop.work_file("CLASS.TXT"), "w", encoding="utf-8", newline="\r\n") as names:
        names.write("\n".join([f"Student {n}" for n in range(1, 11)] + [NEVER_RAN]) + "\n")
    summary, _ = press_and_hear(desktop, reader, report, "alt+s", class_summary_run.SUMMARY,
                                [f"{class_summary_run.SUMMARY}.", TOP_LINES, "Learners page tab list."],
                                "the class summary announced with its top lines and its tabs")
    desktop.screenshot("class-summary")

    def hear(chord, expected, what):
        since = reader.mark()
        desktop.key_by_hand(summary, chord)
        return reader.wait_heard(expected, since, what)

    hear("Tab", ["Stopped: no run in 7 days spin button."], "the Stopped setting above the table")
    hear("Tab", ["Learners.", "table with 11 rows 7 columns", "Student 1."],
         "the Learners table announced with its first row")
    hear("Right", ["Runs column header 1."], "a cell read with its column header")
    hear("Left", ["Learner column header Student 1."], "the Learner column's header")
    hear("ctrl+End", [f"{NEVER_RAN}."], "the learner who never ran, last")
    hear("Up", ["Student 10, needs help."], "a learner who needs help marked in words")
    hear("ctrl+Tab", ["Questions.", "table with 54 rows 9 columns", "Q1."],
         "Ctrl+Tab to the Questions table, its first row read")
    # Sort by says its choice as it takes the focus, and each choice in its open list.
    hear("alt+o", ["Sort by combo box.", "Question, lowest first."], "Sort by with its choice")
    hear("alt+Down", ["List with 18 items.", "Question, lowest first."],
         "Sort by's list open on its choice")
    hear("Down", ["Question, highest first."], "the next choice in Sort by's list")
    hear("Return", ["Sort by combo box.", "Question, highest first."],
         "the choice taken, said by the closed box")
    hear("alt+q", ["Questions.", "table with 54 rows 9 columns"],
         "Alt+Q with Questions shown takes the focus into its table")
    hear("alt+h", ["Learners' latest scores.",
                   "Learners by latest score: 0–9 %: 0; 10–19 %: 0; 20–29 %: 0; 30–39 %: 0; "
                   "40–49 %: 0; 50–59 %: 0; 60–69 %: 2; 70–79 %: 2; 80–89 %: 3; 90–100 %: 3."],
         "the Charts tab's first chart with its numbers")
    said = hear("Tab", ["Wrong % by question."], "the second chart")
    check(any(line.startswith("Wrong % by question: Q1: ") and "; Q54: " in line
              for line in said), f"the wrong % of each question read out: {said!r}")
    desktop.screenshot("class-summary-charts")
    hear("alt+n", ["Learner name text."], "the Learner name box")
    hear("ctrl+Tab", ["Mix-ups page tab list."],
         "Ctrl+Tab from the Learner name box announces the tab it shows")
    hear("ctrl+Tab", ["Learners page tab."], "Ctrl+Tab from the last tab to the first")
    desktop.key_by_hand(summary, "Tab")  # the Stopped setting
    desktop.key_by_hand(summary, "Tab")
    hear("Return", ["Runs of the learner."], "Enter on a learner opens their view")
    desktop.screenshot("class-summary-learner")
    # From inside the tabs, the focus goes with the page: to the Questions table.
    hear("alt+q", ["Questions."], "Alt+Q from the learner's view to the Questions table")
    hear("Return", ["Answers given to question 1 (drill 1): Words that look or sound alike, yet "
                    "have different meanings, are called......... Right answer: HOMONYMS.",
                    "table with 2 rows 4 columns", "HOMONYMS."],
         "Enter on a question opens its view, said with its sentence, right answer and first row")
    hear("Tab", ["Who gave a wrong answer in their latest run.", "FOR."],
         "Tab to who gave the wrong answers, its first row read")
    desktop.screenshot("class-summary-question")
    desktop.key_by_hand(summary, "Escape")
    desktop.wait_gone(summary)


def main():
    def body():
        with Desktop("screen-reader") as desktop:
            try:
                reader = ScreenReader(desktop).start()
            except CannotStart as reason:
                if os.environ.get("CI") == "true":
                    raise CheckFailed(f"Orca cannot start: {reason}") from None
                print(f"SKIP: Orca cannot start: {reason}")
                sys.exit(SKIPPED)
            try:
                hear_drills(desktop, reader)
                hear_class_summary(desktop, reader, hear_report_screen(desktop, reader))
            finally:
                print("Orca said:\n  " + "\n  ".join(reader.heard()))

    run_test(body)


if __name__ == "__main__":
    main()
