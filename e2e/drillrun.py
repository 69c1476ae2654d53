# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill module 731 as a learner meets it, driven from the keyboard only.

The walk: splash, introduction (with its about box), the name "Student 7", the thirty
drills with right, wrong, empty and "?" answers, CHECK ANSWER on some of them, BACK once,
VIEW REPORT, the results screen and the exact entry in 731.dat, then EXIT and OK.

Used by the end-to-end tests drill_run.py, print_no_printer.py and the scale runs.
"""

import datetime
import os
import re

from harness import SCREEN_HEIGHT, SCREEN_WIDTH, CheckFailed, check, check_equal, wait_until

PROGRAM_TITLE = "Wordmere 731 Homonyms Version 7.0"
EXPECTED_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected")

P = "You got the answer right, good job!"

# Design places (left, top in twips) of the screens that are not centred or maximised.
DRILL_PLACE = (1140, 1530)
ABOUT_PLACE = (900, 1500)
THANKS_PLACE = (810, 2295)


def drill_caption(number):
    if number == 21:
        return "DRILL 21/ 30"
    if number == 28:
        return "DRILL28/30"
    return f"DRILL {number}/30"


# Per drill: the texts typed into its boxes, box 1 first, and, where CHECK ANSWER is
# pressed, the messages it must show in order. Wrong slots: 2, 6, 10, 12, 26 and 31.
LEARNER_RUN = {
    1: (["homonyms"], [P]),
    2: (["homonym"], ["The answer you have given is not correct.  Please check your "
                      "spelling and try again."]),
    3: (["FORE", "for"], None),
    4: (["For", ""], ["(1) Clever! Good Answer!",
                      "You must attempt to answer the question (2) in order to check the "
                      "answer! You have not entered anything as an answer!"]),
    5: (["Homonyms"], None),
    6: (["by"], None),
    7: (["buy, for", "by,four"],
        ["(1) Great job! You got the answer right!",
         "(2) Oops! The answer you have given is not one of the example given.  Please "
         "check your spelling and try again."]),
    8: (["their"], None),
    9: (["?", "they're"], ["(1) The correct answer to this question is THERE!", "(2) " + P]),
    10: (["it's"], None),
    11: (["blew"], None),
    12: (["blue", "its"], None),
    13: (["there", "BUY", "its", "for"],
         ["(1) Great job! you got it right!", "(2) Right Answer! Excellent!", "(3) " + P,
          "(4) Good...Keep up the good work!"]),
    14: (["blew", "they're", "fore"], None),
    15: (["homonyms"], None),
    16: (["Rode"], ["The answer you have given is not correct!  Please check your spelling "
                    "and try again."]),
    17: (["too"], None),
    18: (["rode, two", "road, to"], None),
    19: (["here"], None),
    20: ([""], ["You must attempt to answer the question in order to check the answer!  "
               "You have not entered anything as an answer!"]),
    21: (["new, here", "hear, new"], None),
    22: (["bare", "bear"], None),
    23: (["you're"], None),
    24: (["bare", "your", "bear", "you're"], None),
    25: (["know", "no"], None),
    26: (["know", "no", "bare", "bear"], None),
    27: (["your", "you're, know"], None),
    28: (["two, here", "bear"], None),
    29: (["your, two", "you're", "knew"], None),
    30: (["homonyms"], ["You got the answer right, excellent job!"]),
}

# After the first visit of DRILL11: BACK to DRILL10, NEXT again, and CHECK ANSWER shows
# that the box kept its text.
BACK_AT = 11
BACK_CHECK = ["Congratulations! You did it right!"]


def expected_entry_lines():
    with open(os.path.join(EXPECTED_DIR, "student7-entry.txt"), encoding="utf-8") as f:
        return f.read().split("\n")[:-1]


def start_to_first_drill(desktop, name="Student 7", visit_about=True, cwd=None):
    """Program start to DRILL1: the splash, the introduction, the name prompt."""
    process = desktop.start("731", cwd)
    splash = desktop.wait_window("KESTRUNE SOFTWARE")
    desktop.check_centred(splash, "the splash")
    desktop.screenshot("splash")
    desktop.key(splash, "Return")

    introduction = desktop.wait_maximised_window("KESTRUNE PRESENTS", "the introduction")
    desktop.screenshot("introduction")
    if visit_about:
        desktop.key(introduction, "alt+a")
        desktop.key(introduction, "a")
        about = desktop.wait_window("About Kestrune Development ")
        desktop.check_design_place(about, *ABOUT_PLACE, "the about box")
        desktop.screenshot("about")
        desktop.key(about, "alt+o")
        desktop.wait_gone(about)
        introduction = desktop.wait_window("KESTRUNE PRESENTS")
    desktop.key(introduction, "Return")

    prompt = desktop.wait_window("User Login")
    desktop.type(prompt, name)
    desktop.screenshot("user-login")
    desktop.key(prompt, "Return")
    return process


def answer_drill(desktop, number, texts, shoot=True):
    window = desktop.wait_window(drill_caption(number))
    desktop.check_design_place(window, *DRILL_PLACE, f"DRILL{number}")
    if shoot:
        desktop.screenshot(f"drill{number:02d}")
    for index, text in enumerate(texts):
        if index:
            desktop.key(window, "Tab")
        desktop.type(window, text)
    if shoot:
        desktop.screenshot(f"drill{number:02d}-answered")
    return window


def check_answers(desktop, number, window, expected):
    """CHECK ANSWER: each of its messages, over the drill like the first."""
    desktop.key(window, "alt+c")
    shown = [desktop.read_message(PROGRAM_TITLE, over=window) for _ in expected]
    check_equal(shown, expected, f"CHECK ANSWER messages of DRILL{number}")
    return desktop.wait_window(drill_caption(number))


def walk_drills(desktop, run=LEARNER_RUN, shoot=True):
    """DRILL1 to DRILL30 with the given answers, ending with VIEW REPORT on DRILL30."""
    for number in range(1, 31):
        texts, messages = run[number]
        window = answer_drill(desktop, number, texts, shoot)
        if messages:
            window = check_answers(desktop, number, window, messages)
        if number == BACK_AT:
            # Each drill shown again stands at the design place, as at its first showing.
            desktop.key(window, "alt+b")
            back = desktop.wait_window(drill_caption(number - 1))
            desktop.check_design_place(back, *DRILL_PLACE, f"DRILL{number - 1} after BACK")
            desktop.key(back, "alt+n")
            window = desktop.wait_window(drill_caption(number))
            desktop.check_design_place(window, *DRILL_PLACE, f"DRILL{number} after NEXT")
            window = check_answers(desktop, number, window, BACK_CHECK)
        desktop.key(window, "alt+v" if number == 30 else "alt+n")
        desktop.wait_gone(window)


def walk_drills_empty(desktop):
    """DRILL1 to DRILL30 with NEXT alone, VIEW REPORT on DRILL30."""
    for number in range(1, 31):
        window = desktop.wait_window(drill_caption(number))
        desktop.key(window, "alt+v" if number == 30 else "alt+n")
        desktop.wait_gone(window)


def wait_results_screen(desktop):
    score = desktop.wait_window("SESSION RESULTS")
    try:
        wait_until("the results screen to cover the screen",
                   lambda: desktop.window_geometry(score) == (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT))
    except CheckFailed:
        x, y, width, height = desktop.window_geometry(score)
        raise CheckFailed(f"the results screen is not maximised: {width}x{height} at {x},{y}")
    return score


def check_results_file(desktop, started, finished):
    """731.dat holds exactly one entry: the expected one, the completion time between
    started and finished."""

    def saved():
        # The entry is saved while the results screen is already shown.
        try:
            with open(desktop.work_file("731.dat"), "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return None
        return data if data.count(b"\r\n") >= 75 else None

    data = wait_until("731.dat to hold the entry", saved, timeout=15)
    check(data.endswith(b"\r\n"), "731.dat does not end with CR LF")
    check(b"\n" not in data.replace(b"\r\n", b""), "731.dat holds a line end other than CR LF")
    actual = data.decode("utf-8").split("\r\n")[:-1]
    expected = expected_entry_lines()
    check_equal(len(actual), len(expected), "number of lines in 731.dat")
    for number, (got, want) in enumerate(zip(actual, expected), start=1):
        if "MM-DD-YYYYhh:mm:ss" in want:
            prefix = want.replace("MM-DD-YYYYhh:mm:ss", "")
            match = re.fullmatch(re.escape(prefix) + r"(\d\d-\d\d-\d{4}\d\d:\d\d:\d\d)", got)
            check(match, f"731.dat line {number}: {got!r} is not {prefix!r} + date and time")
            stamp = datetime.datetime.strptime(match.group(1), "%m-%d-%Y%H:%M:%S")
            check(started.replace(microsecond=0) <= stamp <= finished,
                  f"731.dat line {number}: completed at {stamp}, not during the run")
        else:
            check_equal(got, want, f"731.dat line {number}")


def leave_by_exit(desktop, window, process):
    """EXIT, then OK on THANKS: the program ends."""
    desktop.key(window, "alt+x")
    thanks = desktop.wait_window("THANKS")
    desktop.check_design_place(thanks, *THANKS_PLACE, "THANKS")
    desktop.screenshot("thanks")
    desktop.key(thanks, "alt+o")
    try:
        code = process.wait(timeout=10)
    except Exception:
        check(False, "731 still runs after OK on THANKS")
    check_equal(code, 0, "exit code of 731")
