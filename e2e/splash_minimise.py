#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: what the splashes of both programs tell the window manager.

Their window-manager hints (_MOTIF_WM_HINTS) ask for no minimise or maximise button.
openbox draws both buttons anyway, so a splash that is minimised must come back by itself:
there is no task bar to bring it back from, and its OK is the only way on.

Their window class (WM_CLASS) is the program's name and the suite's desktop entry, so that
a dock groups the windows of both under the menu entry.
"""

import os

from harness import Desktop, check, check_equal, run_test

MWM_HINTS_FUNCTIONS = 0x1
MWM_HINTS_DECORATIONS = 0x2
MWM_FUNC_ALL = 0x1
MWM_FUNC_MINIMIZE = 0x8
MWM_FUNC_MAXIMIZE = 0x10
MWM_DECOR_ALL = 0x1
MWM_DECOR_MINIMIZE = 0x20
MWM_DECOR_MAXIMIZE = 0x40

SPLASHES = (("731", "KESTRUNE SOFTWARE"), ("WORDMER1", "Kestrune Development"))


def motif_hints(desktop, window):
    out = desktop._run(["xprop", "-id", str(window), "_MOTIF_WM_HINTS"]).decode()
    check("=" in out, f"no _MOTIF_WM_HINTS on the splash: {out!r}")
    return [int(value, 16) for value in out.split("=", 1)[1].split(",")]


def check_no_buttons_asked(hints, caption):
    flags, functions, decorations = hints[:3]
    if flags & MWM_HINTS_FUNCTIONS:
        check(not functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
              f"{caption}: the hints allow minimising or maximising: {hints}")
    if flags & MWM_HINTS_DECORATIONS:
        check(not decorations & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
              f"{caption}: the hints ask for a minimise or maximise button: {hints}")
    check(flags & (MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS),
          f"{caption}: the hints leave every button to the window manager: {hints}")


def window_class(desktop, window):
    out = desktop._run(["xprop", "-id", str(window), "WM_CLASS"]).decode()
    check("=" in out, f"no WM_CLASS on the splash: {out!r}")
    return [part.strip().strip('"') for part in out.split("=", 1)[1].split(",")]


def main():
    desktop_file = os.environ.get("WORDMERE_DESKTOP_FILE_NAME", "")
    check(desktop_file, "WORDMERE_DESKTOP_FILE_NAME names the suite's desktop entry")

    def body():
        with Desktop("splash-minimise") as desktop:
            for program, caption in SPLASHES:
                desktop.start(program)
                splash = desktop.wait_window(caption)
                check_no_buttons_asked(motif_hints(desktop, splash), caption)
                check_equal(window_class(desktop, splash), [program, desktop_file],
                            f"{caption}: WM_CLASS")
                desktop.screenshot(f"{program}-splash")
                desktop._run(["xdotool", "windowminimize", str(splash)])
                back = desktop.wait_window(caption)
                check(back == splash, f"{caption}: another window came up")
                check("_NET_WM_STATE_HIDDEN" not in desktop.window_state(splash),
                      f"{caption}: still minimised")
                desktop.screenshot(f"{program}-splash-back")
                desktop.key(splash, "Return")
                desktop.wait_gone(splash)

    run_test(body)


if __name__ == "__main__":
    main()
