#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: the launcher WORDMER1 from the keyboard.

Splash, main menu (maximised), About, Subject Modules -> Homonyms starting 731 in the
launcher's folder, Subject Modules -> Antonyms starting the stand-in of module 732,
Progress Reports -> Homonyms -> View Results showing 731.dat as it is (copied out of the
box with Ctrl+A, Ctrl+C), Close Report, and Exit -> Quit with its farewell message ending
the launcher while the 731 it started keeps running.

Usage: launcher_run.py [--scale N]
"""

import os

import drillrun
from harness import Desktop, check, check_equal, run_arguments, run_test

LAUNCHER_TITLE = "Wordmere Level I"
MAIN_MENU = "Main Menu - Kestrune Development"
REPORT = "Report Wordmere 731 Homonyms"
FAREWELL_START = "Thanks for using Kestrune's Wordmere Level I "


def results_file_bytes():
    """Two entries of the known run, as two runs of 731 would leave them, with a learner
    name outside ASCII in the second."""
    lines = drillrun.expected_entry_lines()
    first = [line.replace("MM-DD-YYYYhh:mm:ss", "05-14-200116:02:37") for line in lines]
    second = [line.replace("MM-DD-YYYYhh:mm:ss", "05-15-200109:30:00")
                  .replace(":Student 7", ":Zoë Ångström") for line in lines]
    return "".join(line + "\r\n" for line in first + second).encode("utf-8")


def main():
    arguments = run_arguments(printing=False)

    def body():
        with Desktop(f"launcher-scale{arguments.scale}", scale=arguments.scale) as desktop:
            results = results_file_bytes()
            with open(desktop.work_file("731.dat"), "wb") as f:
                f.write(results)
            launcher = desktop.start("WORDMER1")

            logo = desktop.wait_window("Kestrune Development")
            desktop.check_centred(logo, "the splash Logo")
            desktop.screenshot("logo")
            desktop.key(logo, "Return")
            menu = desktop.wait_maximised_window(MAIN_MENU, "the main menu")
            desktop.screenshot("main-menu")

            desktop.key(menu, "alt+a")
            desktop.screenshot("about-menu")
            desktop.key(menu, "k")
            about = desktop.wait_window("About Kestrune Development ")
            desktop.check_design_place(about, *drillrun.ABOUT_PLACE, "the about box")
            desktop.screenshot("about")
            desktop.key(about, "alt+o")
            desktop.wait_gone(about)
            menu = desktop.wait_window(MAIN_MENU)

            drill_pid = start_homonyms(desktop, menu)
            menu = desktop.wait_window(MAIN_MENU)
            start_antonyms(desktop, menu)
            menu = desktop.wait_window(MAIN_MENU)

            show_report(desktop, menu, results)
            menu = desktop.wait_window(MAIN_MENU)

            desktop.key(menu, "alt+x")
            desktop.screenshot("exit-menu")
            desktop.key(menu, "q")
            farewell = desktop.read_message(LAUNCHER_TITLE)
            check(farewell.startswith(FAREWELL_START) and "\n" not in farewell,
                  f"farewell message: {farewell!r}")
            try:
                code = launcher.wait(timeout=10)
            except Exception:
                check(False, "the launcher still runs after its farewell message")
            check_equal(code, 0, "exit code of WORDMER1")
            check(os.path.exists(f"/proc/{drill_pid}"),
                  "the 731 started from the launcher ended with it")
            check(desktop.visible_windows("KESTRUNE SOFTWARE"),
                  "the 731 started from the launcher no longer shows its splash")
            with open(desktop.work_file("731.dat"), "rb") as f:
                check(f.read() == results, "the launcher changed 731.dat")

    run_test(body)


def start_homonyms(desktop, menu):
    """Subject Modules -> Homonyms: 731 starts, in the launcher's folder."""
    desktop.key(menu, "alt+s")
    desktop.screenshot("subject-modules-menu")
    desktop.key(menu, "h")
    splash = desktop.wait_window("KESTRUNE SOFTWARE")
    desktop.screenshot("homonyms-started")
    pid = desktop.window_pid(splash)
    check_equal(os.path.realpath(f"/proc/{pid}/cwd"), os.path.realpath(desktop.work_dir),
                "working folder of the 731 the launcher started")
    check_equal(os.path.basename(os.path.realpath(f"/proc/{pid}/exe")), "731",
                "program the Homonyms entry started")
    # The learner goes back to the launcher; the drill module stays on its splash.
    desktop.activate(desktop.visible_windows(MAIN_MENU)[0])
    return pid


def start_antonyms(desktop, menu):
    """Subject Modules -> Antonyms: the stand-in of module 732 says it is not installed."""
    desktop.key(menu, "alt+s")
    desktop.key(menu, "a")
    text = desktop.read_message("Wordmere 732 Antonyms")
    check_equal(text, "The subject module Wordmere 732 Antonyms is not installed on this "
                      "computer.", "message of the stand-in for module 732")


def show_report(desktop, menu, results):
    """Progress Reports -> Homonyms -> View Results shows every line of 731.dat."""
    desktop.key(menu, "alt+p")
    desktop.screenshot("progress-reports-menu")
    desktop.key(menu, "h")
    report = desktop.wait_maximised_window(REPORT, "the report screen")
    desktop.screenshot("report-empty")
    desktop.key(report, "alt+v")
    shown = desktop.copy_from(report, "ctrl+a", "ctrl+c", attempts=10)
    desktop.screenshot("report-filled")
    check_equal(shown, results.decode("utf-8"), "text of the report box")
    desktop.key(report, "ctrl+End")
    desktop.screenshot("report-end")
    desktop.key(report, "alt+c")
    desktop.wait_gone(report)


if __name__ == "__main__":
    main()
