#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: a classroom on one shared folder, reached for real through an SSH server on
this computer and several sshfs mounts of one folder, each mount standing in for a PC.

1. The launcher's report screen and class summary on one mount follow entries appended
   through another: View Results shows them, the summary by its own timer within 2 s
   (no file-change notice crosses mounts).
2. Real runs of 731 on three mounts reach VIEW REPORT while the append code hammers the
   file through two of them: every entry whole, none lost.
3. The append code at volume, twelve writers on three mounts.
4. One writer's appends fail (a file size limit) while four others append through the two
   other mounts: nothing of theirs is lost, and nothing is left torn.
5. The server stops during a real 731 run: the learner is told the results folder is no
   longer reachable and that the run is kept on this computer, nothing appears in the empty
   mount point, the results screen stays; the
   report screen and the class summary say the folder is gone, and read it again once it is
   back.

Skipped (77), saying why, where /dev/fuse is missing or no FUSE file system may be mounted.
Network: 127.0.0.1 only.
"""

import os
import re
import resource
import signal
import subprocess
import sys
import time

import drillrun
import sshshare
from harness import Desktop, check, check_equal, run_test, wait_until

HELPER = os.environ.get("WORDMERE_APPEND_HELPER", "")
FIXTURE = os.environ.get("WORDMERE_CLASS_FIXTURE", "")
SIZE = 3000
DRILL_TITLE = drillrun.PROGRAM_TITLE
LAUNCHER_TITLE = "Wordmere Level I"
MAIN_MENU = "Main Menu - Kestrune Development"
REPORT = "Report Wordmere 731 Homonyms"
SUMMARY = "Class Summary - Wordmere 731 Homonyms"
GONE = "the results folder is no longer reachable."

HELPER_ENTRY = re.compile(rb"W(\d\d) N(\d{4}) ")
ANY_START = re.compile(rb"W\d\d N\d{4} |\r\n--Begin Entry--\r\n")


def helper_entry(writer, number):
    head = b"W%02d N%04d " % (writer, number)
    return head + bytes([ord("a") + writer % 26]) * (SIZE - len(head) - 2) + b"\r\n"


def read_share(path):
    """What the results file holds: the helpers' entries by writer, the results entries'
    learner names, and how many entries are broken."""
    with open(path, "rb") as f:
        data = f.read()
    helpers, learners, broken = {}, [], 0
    at = 0
    while at < len(data):
        match = HELPER_ENTRY.match(data, at)
        if match:
            writer, number = int(match.group(1)), int(match.group(2))
            if data[at:at + SIZE] == helper_entry(writer, number):
                helpers.setdefault(writer, []).append(number)
                at += SIZE
                continue
        elif data.startswith(b"\r\n--Begin Entry--\r\n", at):
            end = data.find(b"--End Entry--\r\n", at)
            lines = data[at:end + 15].split(b"\r\n")[:-1] if end >= 0 else []
            if len(lines) == 75 and lines[74] == b"--End Entry--":
                learners.append(lines[5].split(b":", 1)[1].decode())
                at = end + 15
                continue
        broken += 1
        following = ANY_START.search(data, at + 1)
        at = following.start() if following else len(data)
    return helpers, learners, broken


def start_writers(jobs, keep_going=False, size_limit=None):
    """Append helpers, one per (path, writer, count); they start together on release()."""

    def limit():
        if size_limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (size_limit, size_limit))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    return [subprocess.Popen([HELPER, path, str(writer), str(count), str(SIZE)] +
                             (["keep-going"] if keep_going else []),
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, preexec_fn=limit)
            for path, writer, count in jobs]


def release(writers):
    for process in writers:
        process.stdin.close()
        process.stdin = None


def finish(writers):
    """Waits for the helpers; returns how many appends each reported failed."""
    failures = []
    for process in writers:
        out, err = process.communicate(timeout=120)
        check(process.returncode == 0, f"an append helper failed: {err.decode(errors='replace')}")
        failures.append(int(out or b"0"))
    return failures


def check_whole(path, expected_helpers, expected_learners, what):
    helpers, learners, broken = read_share(path)
    check_equal(broken, 0, f"{what}: broken entries")
    for writer, count in expected_helpers.items():
        check_equal(helpers.get(writer, []), list(range(count)),
                    f"{what}: entries of writer {writer}, in order, none lost")
    check_equal(sorted(learners), sorted(expected_learners), f"{what}: results entries")
    print(f"{what}: {sum(len(v) for v in helpers.values())} helper entries and "
          f"{len(learners)} results entries, all whole")
    return helpers, learners


def open_report(desktop, cwd):
    desktop.start("WORDMER1", cwd=cwd)
    logo = desktop.wait_window("Kestrune Development")
    desktop.key(logo, "Return")
    menu = desktop.wait_window(MAIN_MENU)
    desktop.key(menu, "alt+p")
    desktop.key(menu, "h")
    return desktop.wait_maximised_window(REPORT, "the report screen")


def report_text(desktop, report):
    desktop.activate(report)
    desktop.key(report, "alt+v")
    return desktop.copy_from(report, "ctrl+a", "ctrl+c", attempts=10)


def summary_runs(desktop, summary, folder):
    """The runs the class summary shows: its Runs table, exported as CSV."""
    path = os.path.join(folder, f"runs-{time.monotonic_ns()}.csv")
    desktop.activate(summary)
    desktop.key(summary, "alt+r", "alt+e")
    dialog = desktop.wait_window("Export CSV")
    desktop.key(dialog, "ctrl+a")
    desktop.type(dialog, path)
    desktop.key(dialog, "Return")
    desktop.wait_gone(dialog)
    wait_until("the CSV to be written", lambda: os.path.exists(path))
    with open(path, "rb") as f:
        return f.read().count(b"\r\n") - 1


def back_to_report(desktop, summary, entries, when):
    """Closes the class summary; View Results on the report screen shows `entries`."""
    desktop.key(summary, "Escape")
    desktop.wait_gone(summary)
    report = desktop.wait_window(REPORT)
    check_equal(report_text(desktop, report).count("--Begin Entry--"), entries,
                f"entries the report screen shows {when}")
    return report


def class_file(runs):
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"wordmere-class-{os.getpid()}.dat")
    subprocess.run([FIXTURE, path, str(runs), "3"], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    return data


def reports_follow(desktop, share, pc1, pc2):
    """Case 1: the launcher on one PC, entries appended on another."""
    results = os.path.join(share.folder, "731.dat")
    two, three = class_file(2), class_file(3)
    with open(os.path.join(pc2, "731.dat"), "wb") as f:
        f.write(two)
    report = open_report(desktop, pc1)
    check_equal(report_text(desktop, report).count("--Begin Entry--"), 2,
                "entries the report screen shows")
    desktop.key(report, "alt+s")
    summary = desktop.wait_window(SUMMARY)
    check_equal(summary_runs(desktop, summary, desktop.scratch), 2, "runs in the class summary")
    with open(os.path.join(pc2, "731.dat"), "ab") as f:
        f.write(three[len(two):])
    appended = time.monotonic()
    time.sleep(2.2)
    check_equal(summary_runs(desktop, summary, desktop.scratch), 3,
                "runs in the class summary 2 s after another PC appended one")
    print(f"class summary followed; looked {time.monotonic() - appended:.1f} s after the append")
    desktop.screenshot("summary-followed")
    report = back_to_report(desktop, summary, 3, "after another PC appended one")
    desktop.screenshot("report-followed")
    os.remove(results)
    return report


def walk_to_last_drill(desktop):
    """NEXT through DRILL1 to DRILL29; returns DRILL30's window."""
    for drill in range(1, 30):
        window = desktop.wait_window(drillrun.drill_caption(drill))
        desktop.key(window, "alt+n")
        desktop.wait_gone(window)
    return desktop.wait_window(drillrun.drill_caption(30))


def drill_runs_with_appenders(desktop, pcs):
    """Case 2: three learners finish at once, on three PCs, with appenders busy."""
    waiting = []
    for number, pc in enumerate(pcs, start=1):
        drillrun.start_to_first_drill(desktop, f"Learner {number}", visit_about=False, cwd=pc)
        waiting.append(walk_to_last_drill(desktop))
    results = os.path.join(pcs[0], "731.dat")
    writers = start_writers([(os.path.join(pcs[1], "731.dat"), 20, 40),
                             (os.path.join(pcs[2], "731.dat"), 21, 40)])
    release(writers)
    for window in waiting:
        desktop.activate(window)
        desktop.key(window, "alt+v")
        drillrun.wait_results_screen(desktop)
        check_equal(desktop.active_title(), "SESSION RESULTS", "the screen after VIEW REPORT")
        desktop.screenshot("session-results")
    finish(writers)
    check_whole(results, {20: 40, 21: 40}, [f"Learner {n}" for n in range(1, 4)],
                "731 runs on three PCs with two appenders")
    for window in list(desktop.visible_windows("SESSION RESULTS")):
        desktop.activate(window)
        desktop.key(window, "alt+x")
        thanks = desktop.wait_window("THANKS")
        desktop.key(thanks, "alt+o")
        desktop.wait_gone(thanks)
    os.remove(results)


def appends_at_volume(pcs):
    """Case 3: twelve writers, four on each of three PCs."""
    jobs = [(os.path.join(pcs[writer % 3], "731.dat"), writer, 40) for writer in range(12)]
    writers = start_writers(jobs)
    started = time.monotonic()
    release(writers)
    finish(writers)
    print(f"12 writers x 40 entries over 3 mounts in {time.monotonic() - started:.1f} s")
    check_whole(os.path.join(pcs[0], "731.dat"), {writer: 40 for writer in range(12)}, [],
                "12 writers on 3 PCs")
    os.remove(os.path.join(pcs[0], "731.dat"))


def appends_beside_a_failing_writer(pcs):
    """Case 4: a PC whose appends fail (a file size limit) while four writers append through
    the two other PCs."""
    results = os.path.join(pcs[0], "731.dat")
    first = start_writers([(results, 30, 1)])
    release(first)
    finish(first)
    failing = start_writers([(results, 31, 40)], keep_going=True, size_limit=SIZE + 1000)
    others = start_writers([(os.path.join(pcs[1 + writer % 2], "731.dat"), writer, 40)
                            for writer in range(4)])
    release(failing + others)
    failed = finish(failing)[0]
    finish(others)
    check(failed > 0, "the writer under the file size limit never failed")
    helpers, _ = check_whole(results, {30: 1, **{writer: 40 for writer in range(4)}}, [],
                             "four writers beside one whose appends fail")
    print(f"the limited writer: {failed} of 40 appends failed, "
          f"{len(helpers.get(31, []))} landed whole")
    os.remove(results)


def server_stops_during_a_run(desktop, share, pcs, report):
    """Case 5: the server goes during a 731 run; the launcher's report screen sees it go
    and come back."""
    drillrun.start_to_first_drill(desktop, "Learner 9", visit_about=False, cwd=pcs[2])
    last = walk_to_last_drill(desktop)
    with open(os.path.join(pcs[0], "731.dat"), "wb") as f:
        f.write(class_file(1))
    share.stop_server()
    share.wait_unmounted()
    desktop.key(last, "alt+v")
    check_equal(desktop.read_message(DRILL_TITLE),
                f"The results could not be saved to 731.dat yet: {GONE} They are kept on this "
                "computer and will be added to 731.dat as soon as the results folder can be "
                "reached.", "the learner's message")
    drillrun.wait_results_screen(desktop)
    desktop.screenshot("session-results-after-failed-save")
    for pc in pcs:
        check_equal(os.listdir(pc), [], f"what the empty mount point {pc} holds")

    report = desktop.activate(report)
    desktop.key(report, "alt+v")
    check_equal(desktop.read_message(LAUNCHER_TITLE), f"731.DAT could not be read: {GONE}",
                "the report screen's message")
    report = desktop.wait_window(REPORT)
    desktop.key(report, "alt+s")
    summary = desktop.wait_window(SUMMARY)
    time.sleep(0.5)
    desktop.screenshot("summary-folder-gone")
    share.start_server()
    check_equal(share.mount(os.path.basename(pcs[0])), pcs[0], "the mount again")
    time.sleep(2.2)  # the summary's next look
    check_equal(summary_runs(desktop, summary, desktop.scratch), 1,
                "runs in the class summary once the folder is back")
    desktop.screenshot("summary-folder-back")
    report = back_to_report(desktop, summary, 1, "once the folder is back")
    desktop.screenshot("report-back")
    # The modules the launcher starts from now on start in the share again.
    check_equal(os.readlink(f"/proc/{desktop.window_pid(report)}/cwd"), pcs[0],
                "the launcher's current folder once the share is back")


def main():
    sshshare.skip_unless_possible()
    check(os.path.isfile(HELPER), f"WORDMERE_APPEND_HELPER={HELPER!r} is no append helper")

    def body():
        with sshshare.SshShare() as share:
            try:
                pcs = [share.mount(name) for name in ("pc1", "pc2", "pc3")]
            except sshshare.MountRefused as refusal:
                print(f"SKIP: no FUSE file system can be mounted here ({refusal})")
                sys.exit(sshshare.SKIP)
            with Desktop("shared-folder") as desktop:
                report = reports_follow(desktop, share, pcs[0], pcs[1])
                drill_runs_with_appenders(desktop, pcs)
                appends_at_volume(pcs)
                appends_beside_a_failing_writer(pcs)
                server_stops_during_a_run(desktop, share, pcs, report)

    run_test(body)


if __name__ == "__main__":
    main()
