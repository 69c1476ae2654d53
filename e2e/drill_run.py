#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: a whole run of 731 from the keyboard, the results file, PRINT, EXIT.

Usage: drill_run.py [--scale N] [--no-print]
PRINT goes to CUPS' default destination, a cups-pdf queue, and the PDF that arrives must
show the results screen. When the default destination is no cups-pdf queue (or there is
none) the print step is left out, except under CI=true, where it is required.
"""

import datetime
import os
import shutil

import drillrun
import printcheck
from harness import Desktop, check, run_arguments, run_test


def main():
    arguments = run_arguments(printing=True)

    def body():
        with Desktop(f"drill-scale{arguments.scale}", scale=arguments.scale) as desktop:
            started = datetime.datetime.now()
            process = drillrun.start_to_first_drill(desktop)
            drillrun.walk_drills(desktop)
            score = drillrun.wait_results_screen(desktop)
            finished = datetime.datetime.now()
            screen_shot = desktop.screenshot("session-results")
            drillrun.check_results_file(desktop, started, finished)

            if not arguments.no_print:
                print_results_screen(desktop, score, screen_shot)
            drillrun.leave_by_exit(desktop, score, process)
            check(not os.path.exists(desktop.work_file("731.DAT")) or
                  os.path.samefile(desktop.work_file("731.DAT"), desktop.work_file("731.dat")),
                  "a second results file appeared")

    run_test(body)


def print_results_screen(desktop, score, screen_shot):
    destination = printcheck.destination_for_print_step()
    if not destination:
        return
    before = printcheck.pdf_snapshot()
    with open(desktop.work_file("731.dat"), "rb") as f:
        results_before = f.read()
    desktop.key(score, "alt+p")
    pdf = printcheck.wait_new_pdf(before, "SESSION RESULTS")
    kept = os.path.join(desktop.shots_dir, "printed-page.png")
    difference = printcheck.check_pdf_shows(pdf, screen_shot, kept)
    print(f"printed to {destination}: {pdf}; page against screen RMSE {difference:.3f}")
    # The PDF is this test's own; it is kept beside the screenshots, not in the user's folder.
    shutil.move(pdf, os.path.join(desktop.shots_dir, "printed.pdf"))
    desktop.wait_window("SESSION RESULTS")
    with open(desktop.work_file("731.dat"), "rb") as f:
        check(f.read() == results_before, "printing changed 731.dat")
    desktop.screenshot("session-results-after-print")


if __name__ == "__main__":
    main()
