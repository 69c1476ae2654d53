#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: 731 as a native Wayland program under weston, from the keyboard.

The learner's choice QT_QPA_PLATFORM=wayland: the splash, the introduction, the name prompt,
DRILL1 with CHECK ANSWER on its empty box, NEXT, DRILL2, EXIT and OK on THANKS, which ends
the program. Each window, the message box too, must take the keyboard focus when it comes
up, and the splash must come without the toolkit's title bar (whose minimise button would
lose it). A Wayland program's windows are not X windows, so which
window has the focus is read from the program's own Wayland protocol log (WAYLAND_DEBUG);
keys go to weston through the Xvfb screen it runs on.

Exit status 77 (skipped) when Qt's Wayland platform (qt6-wayland) is not installed, outside CI.
"""

import os
import re
import subprocess
import sys
import time

import drillrun
from harness import Desktop, check, check_equal, run_test, wait_until

PLUGIN_DIRS = ("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms",
               "/usr/lib/aarch64-linux-gnu/qt6/plugins/platforms",
               "/usr/lib/qt6/plugins/platforms")

SURFACE_ROLE = re.compile(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)")
TOPLEVEL = re.compile(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
TITLE = re.compile(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)')
FOCUS_IN = re.compile(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+),")
FOCUS_OUT = re.compile(r"wl_keyboard@\d+\.leave\(")
WINDOW_GEOMETRY = re.compile(r"xdg_surface@(\d+)\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)")
SPLASH_SIZE = (531, 330)  # 7965 x 4950 twips


def wayland_platform_installed():
    return any(os.path.isfile(os.path.join(folder, "libqwayland-generic.so"))
               for folder in PLUGIN_DIRS)


def read_protocol(log_path):
    """From the protocol log: the title of the window that has the keyboard focus, and the
    last window geometry (width, height) each title was given. Object ids are reused, so
    the log is read in order."""
    surface_of_role, role_of_toplevel, titles, title_of_role = {}, {}, {}, {}
    sizes = {}
    focused = None
    with open(log_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if match := SURFACE_ROLE.search(line):
                surface_of_role[match.group(1)] = match.group(2)
            elif match := TOPLEVEL.search(line):
                role_of_toplevel[match.group(2)] = match.group(1)
            elif match := TITLE.search(line):
                role = role_of_toplevel.get(match.group(1))
                if role in surface_of_role:
                    titles[surface_of_role[role]] = match.group(2)
                    title_of_role[role] = match.group(2)
            elif match := WINDOW_GEOMETRY.search(line):
                if match.group(1) in title_of_role:
                    sizes[title_of_role[match.group(1)]] = (int(match.group(2)),
                                                            int(match.group(3)))
            elif match := FOCUS_IN.search(line):
                focused = match.group(1)
            elif FOCUS_OUT.search(line):
                focused = None
    return (titles.get(focused) if focused else None), sizes


def focused_title(log_path):
    return read_protocol(log_path)[0]


def main():
    if not wayland_platform_installed() and os.environ.get("CI") != "true":
        print("SKIP: Qt's Wayland platform (qt6-wayland) is not installed")
        sys.exit(77)

    def body():
        with Desktop("wayland-smoke") as desktop:
            check_equal(desktop.desktop, "weston", "desktop of the native Wayland run")
            log_path = os.path.join(desktop.scratch, "wayland-protocol.log")
            env = dict(desktop.env, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
            env.pop("DISPLAY")
            with open(log_path, "wb") as log:
                process = subprocess.Popen([os.path.join(desktop.bin_dir, "731")], env=env,
                                           cwd=desktop.work_dir, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=log)
            desktop.processes.append(process)
            outer = dict(desktop.env, DISPLAY=desktop.screen_display)

            def wait_focus(title):
                wait_until(f'"{title}" to come up with the focus',
                           lambda: focused_title(log_path) == title, timeout=15)
                # The focus comes with the window, its first picture a moment later.
                time.sleep(0.3)
                desktop.screenshot(title)

            def keys(*names):
                subprocess.run(["xdotool", "key", "--delay", "30", *names], env=outer,
                               check=True, timeout=10)

            wait_focus("KESTRUNE SOFTWARE")
            check_equal(read_protocol(log_path)[1].get("KESTRUNE SOFTWARE"), SPLASH_SIZE,
                        "window size of the splash (its own size, no title bar of Qt's)")
            keys("Return")
            wait_focus("KESTRUNE PRESENTS")
            keys("Return")
            wait_focus("User Login")
            subprocess.run(["xdotool", "type", "--delay", "15", "Student 7"], env=outer,
                           check=True, timeout=10)
            keys("Return")
            wait_focus(drillrun.drill_caption(1))
            keys("alt+c")
            wait_focus(drillrun.PROGRAM_TITLE)
            keys("Return")
            wait_focus(drillrun.drill_caption(1))
            keys("alt+n")
            wait_focus(drillrun.drill_caption(2))
            keys("alt+x")
            wait_focus("THANKS")
            keys("alt+o")
            try:
                code = process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                check(False, "731 still runs after OK on THANKS")
            check_equal(code, 0, "exit code of 731")
            check(not os.path.exists(desktop.work_file("731.dat")),
                  "a run ended before the report left a results file")

    run_test(body)


if __name__ == "__main__":
    main()
