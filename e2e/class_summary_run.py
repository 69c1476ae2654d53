#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: a teacher's class summary from the keyboard.

A results file of a class of 30 with five runs each; Progress Reports -> Homonyms ->
Class Summary (Alt+S); the Learners tab names who needs help; Ctrl+Tab to Questions, sorted
by Wrong % (highest first) from the Sort by box; Export CSV through the file dialog, read
back as CSV; Runs and Charts; a run appended meanwhile appears by itself; Escape closes.

Print... goes through the print dialog to CUPS' default cups-pdf queue (left out when the
default destination is no such queue, except under CI=true, or with --no-print).

Usage: class_summary_run.py [--scale N] [--no-print]
"""

import csv
import io
import os
import shutil
import subprocess

import printcheck
from harness import Desktop, check, check_equal, run_arguments, run_test, wait_until

MAIN_MENU = "Main Menu - Kestrune Development"
REPORT = "Report Wordmere 731 Homonyms"
SUMMARY = "Class Summary - Wordmere 731 Homonyms"
LEARNERS = 30
RUNS = 150


def make_class_file(desktop, path, runs, learners=LEARNERS):
    fixture = os.path.join(desktop.bin_dir, os.pardir, "bench", "make_class_fixture")
    subprocess.run([fixture, path, str(runs), str(learners)], check=True)


def read_csv(path):
    with open(path, "rb") as f:
        data = f.read()
    check(data.endswith(b"\r\n"), "the CSV's records end in CR LF")
    return list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))


def export_csv(desktop, summary, path):
    """Export CSV... (Alt+E): the save dialog takes the path typed into it."""
    desktop.key(summary, "alt+e")
    dialog = desktop.wait_window("Export CSV")
    desktop.screenshot("export-dialog")
    desktop.key(dialog, "ctrl+a")
    desktop.type(dialog, path)
    desktop.key(dialog, "Return")
    desktop.wait_gone(dialog)
    wait_until("the CSV to be written", lambda: os.path.exists(path))
    return read_csv(path)


def print_summary(desktop, summary):
    """Print... (Alt+P), the print dialog's Print (Enter): the top line and the Learners and
    Questions tables reach the printer."""
    destination = printcheck.destination_for_print_step()
    if not destination:
        return
    before = printcheck.pdf_snapshot()
    desktop.key(summary, "alt+p")
    dialog = desktop.wait_window("Print")
    desktop.screenshot("print-dialog")
    desktop.key(dialog, "Return")
    desktop.wait_gone(dialog)
    pdf = printcheck.wait_new_pdf(before, "Class Summary")
    # The PDF's fonts carry no text to extract: its pages are counted and the first kept as
    # a picture beside the screenshots.
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(info.split("Pages:")[1].split()[0])
    check(pages >= 2, f"the printed summary has the Learners and Questions tables: {pages} pages")
    subprocess.run(["pdftoppm", "-r", "60", "-f", "1", "-l", "1", "-png", pdf,
                    os.path.join(desktop.shots_dir, "printed-page")],
                   stderr=subprocess.DEVNULL, check=True)
    print(f"printed to {destination}: {pdf}")
    shutil.move(pdf, os.path.join(desktop.shots_dir, "printed.pdf"))


def main():
    arguments = run_arguments(printing=True)

    def body():
        with Desktop(f"class-summary-scale{arguments.scale}", scale=arguments.scale) as desktop:
            results = desktop.work_file("731.dat")
            make_class_file(desktop, results, RUNS)
            desktop.start("WORDMER1")
            logo = desktop.wait_window("Kestrune Development")
            desktop.key(logo, "Return")
            menu = desktop.wait_window(MAIN_MENU)
            desktop.key(menu, "alt+p")
            desktop.key(menu, "h")
            report = desktop.wait_window(REPORT)
            wait_until("the report screen to be maximised", lambda: desktop.is_maximised(report))
            desktop.screenshot("report-with-class-summary-button")
            desktop.key(report, "alt+s")
            summary = desktop.wait_window(SUMMARY)
            desktop.screenshot("learners")

            learners = export_csv(desktop, summary, desktop.work_file("learners.csv"))
            summary = desktop.wait_window(SUMMARY)
            check_equal(learners[0], ["Learner", "Runs", "Latest", "Best", "Average",
                                      "First run", "Last run"], "Learners CSV header")
            check_equal(len(learners), 1 + LEARNERS, "Learners CSV rows")
            check(all(row[1] == "5" for row in learners[1:]), "every learner has five runs")
            # Shown in per cent; the CSV keeps the counts of the 54 answers.
            check(all(row[2].isdigit() and int(row[2]) <= 54 for row in learners[1:]),
                  "Latest in the CSV is a count of the 54")

            if not arguments.no_print:
                print_summary(desktop, summary)
                summary = desktop.wait_window(SUMMARY)

            desktop.key(summary, "ctrl+Tab")
            desktop.screenshot("questions")
            # Sort by (Alt+O): the twelfth choice is "Wrong %, highest first".
            desktop.key(summary, "alt+o", "Home", *["Down"] * 11)
            desktop.screenshot("questions-hardest-first")
            questions = export_csv(desktop, summary, desktop.work_file("questions.csv"))
            summary = desktop.wait_window(SUMMARY)
            check_equal(questions[0], ["Question", "Drill", "Sentence", "Right answer", "Wrong",
                                       "Wrong %", "Facility", "Discrimination",
                                       "Common wrong answers"],
                        "Questions CSV header")
            check_equal(len(questions), 1 + 54, "Questions CSV rows")
            percents = [float(row[5]) for row in questions[1:]]
            check(percents == sorted(percents, reverse=True),
                  f"questions hardest first: {percents}")

            desktop.key(summary, "ctrl+Tab")
            desktop.screenshot("runs")
            desktop.key(summary, "ctrl+Tab")
            desktop.screenshot("charts")
            desktop.key(summary, "alt+x")
            desktop.screenshot("mixups")
            mixups = export_csv(desktop, summary, desktop.work_file("mixups.csv"))
            summary = desktop.wait_window(SUMMARY)
            check_equal(mixups[0], ["Right word", "Written instead", "Times", "Runs", "Learners",
                                    "Questions"], "Mix-ups CSV header")
            times = [int(row[2]) for row in mixups[1:]]
            check(times and times == sorted(times, reverse=True),
                  f"mix-ups most first: {times}")
            # A learner's view (Enter on the Learners tab's first row), and back.
            desktop.key(summary, "alt+l", "Return")
            desktop.screenshot("learner-view")
            desktop.key(summary, "alt+v")
            desktop.key(summary, "alt+h")

            # A learner finishes a run meanwhile: it appears by itself.
            with open(results, "rb") as f:
                before = f.read()
            make_class_file(desktop, results + ".more", RUNS + 1)
            with open(results + ".more", "rb") as f:
                added = f.read()[len(before):]
            with open(results, "ab") as f:
                f.write(added)
            desktop.key(summary, "alt+r")
            runs = desktop.work_file("runs.csv")

            def new_run_shown():
                if os.path.exists(runs):
                    os.remove(runs)
                export_csv(desktop, desktop.wait_window(SUMMARY), runs)
                return len(read_csv(runs)) == 1 + RUNS + 1

            wait_until("the appended run to appear", new_run_shown, timeout=10, interval=0.5)
            summary = desktop.wait_window(SUMMARY)
            desktop.screenshot("runs-after-append")
            desktop.key(summary, "Escape")
            desktop.wait_gone(summary)
            report = desktop.wait_window(REPORT)
            desktop.screenshot("report-after-summary")

    run_test(body)


if __name__ == "__main__":
    main()
