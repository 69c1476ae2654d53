#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: PRINT on the results screen with no printer to be had.

731 runs with CUPS_SERVER naming a socket nobody listens on, so it finds no printer and no
default destination. PRINT shows "The form could not be printed." once; the results screen
stays usable: PRINT again gives the message again, and EXIT works.
"""

import os

import drillrun
from harness import Desktop, check, check_equal, run_test

NO_PRINTER = "The form could not be printed."


def main():
    def body():
        scratch_socket = os.path.join("/nonexistent", "wordmere-e2e-no-cups.sock")
        with Desktop("print-no-printer", extra_env={"CUPS_SERVER": scratch_socket}) as desktop:
            process = drillrun.start_to_first_drill(desktop, name="", visit_about=False)
            drillrun.walk_drills_empty(desktop)
            score = drillrun.wait_results_screen(desktop)
            desktop.screenshot("session-results-empty")
            with open(desktop.work_file("731.dat"), "rb") as f:
                results = f.read()

            for attempt in (1, 2):
                desktop.key(score, "alt+p")
                check_equal(desktop.read_message(drillrun.PROGRAM_TITLE), NO_PRINTER,
                            f"message of PRINT {attempt}")
                score = desktop.wait_window("SESSION RESULTS")
                check(not desktop.visible_windows(drillrun.PROGRAM_TITLE),
                      f"PRINT {attempt} left a second message box")
            with open(desktop.work_file("731.dat"), "rb") as f:
                check(f.read() == results, "PRINT changed 731.dat")
            drillrun.leave_by_exit(desktop, score, process)

    run_test(body)


if __name__ == "__main__":
    main()
