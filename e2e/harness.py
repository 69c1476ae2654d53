# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X desktop for end-to-end runs: Xvfb, openbox, real key input, screenshots.

The desktop is openbox on Xvfb, or with WORDMERE_E2E_DESKTOP=weston the Wayland compositor
weston in a window on Xvfb, the programs running in its XWayland as on a Wayland session.

Every program is started from the harness and every process it leaves (also the ones a
program starts detached, which the harness adopts as their subreaper) is ended when the
desktop is closed, on any exit path: normal end, failed check, SIGTERM or SIGINT.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
DESKTOPS = ("openbox", "weston")
# How far a window frame may put a window's client area right of and below its frame's
# top-left corner: the frame's left border and its title bar.
FRAME_LEFT = 16
FRAME_TOP = 48
# The frame's border around a maximised window.
FRAME_BORDER = 8

_libc = ctypes.CDLL(None, use_errno=True)


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise CheckFailed(f"{what}:\n  expected {expected!r}\n  actual   {actual!r}")


def _die_with_harness():
    # Runs in the child between fork and exec: a killed harness takes its children along.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def ere_exact(text):
    """An anchored POSIX extended regular expression matching exactly text."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", text) + "$"


def wait_until(what, condition, timeout=10.0, interval=0.05):
    """Polls condition until it returns a true value, which it returns; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    """One Xvfb display with openbox (or weston and its XWayland); programs run on it in a
    fresh working folder."""

    def __init__(self, name, scale=None, extra_env=None):
        self.desktop = os.environ.get("WORDMERE_E2E_DESKTOP") or "openbox"
        check(self.desktop in DESKTOPS,
              f"WORDMERE_E2E_DESKTOP={self.desktop!r} is none of {', '.join(DESKTOPS)}")
        if self.desktop != "openbox":
            name = f"{name}-{self.desktop}"
        self.name = name
        self.scale = scale or 1
        self.bin_dir = os.environ.get("WORDMERE_BIN_DIR", "")
        check(os.path.isfile(os.path.join(self.bin_dir, "731")),
              f"WORDMERE_BIN_DIR={self.bin_dir!r} holds no built 731")
        shots_root = os.environ.get("WORDMERE_SHOTS_DIR") or os.path.join(os.getcwd(), "e2e-shots")
        self.shots_dir = os.path.join(shots_root, name)
        shutil.rmtree(self.shots_dir, ignore_errors=True)
        os.makedirs(self.shots_dir)
        self.shot_number = 0
        self.scratch = tempfile.mkdtemp(prefix=f"wordmere-e2e-{name}-")
        self.work_dir = os.path.join(self.scratch, "work")
        self.home_dir = os.path.join(self.scratch, "home")
        runtime_dir = os.path.join(self.scratch, "runtime")
        for folder in (self.work_dir, self.home_dir, runtime_dir):
            os.makedirs(folder, mode=0o700)
        self.processes = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home_dir,
            "XDG_RUNTIME_DIR": runtime_dir,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "0",
            "NO_AT_BRIDGE": "1",
        }
        for key in ("CUPS_SERVER",):
            if key in os.environ:
                self.env[key] = os.environ[key]
        if scale:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        if extra_env:
            self.env.update(extra_env)

    # -- life cycle -------------------------------------------------------------------------

    def __enter__(self):
        _libc.prctl(PR_SET_CHILD_SUBREAPER, 1)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, self._on_signal)
        try:
            self._start_x()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            try:
                self.screenshot("failure")
            except Exception:
                pass
        self.close()
        return False

    def _on_signal(self, signum, frame):
        self.close()
        sys.exit(128 + signum)

    def _start_x(self):
        read_end, write_end = os.pipe()
        xvfb = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp",
                            "-noreset"], pass_fds=(write_end,), env=os.environ.copy())
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            check(remaining > 0 and xvfb.poll() is None, "Xvfb did not start")
            if not select.select([read_end], [], [], min(remaining, 0.5))[0]:
                continue
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        check(number.strip().isdigit(), "Xvfb did not report its display number")
        self.env["DISPLAY"] = ":" + number.decode().strip()
        # Screenshots are taken of the Xvfb screen, which shows weston's output too.
        self.screen_display = self.env["DISPLAY"]
        if self.desktop == "weston":
            self._start_weston()
        else:
            self._spawn(["openbox", "--sm-disable"])
        wait_until(f"{self.desktop} to manage the display",
                   lambda: b"window id" in self._run(
                       ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False),
                   timeout=30)

    def _start_weston(self):
        """weston in a window filling the Xvfb screen; its XWayland becomes the programs' X
        display. No panel: weston does not tell X programs the area a panel leaves them."""
        config = os.path.join(self.scratch, "weston.ini")
        with open(config, "w", encoding="utf-8") as f:
            # No fading in or out: a screenshot shows the windows as they are.
            f.write("[core]\nidle-time=0\n\n[shell]\npanel-position=none\n"
                    "background-color=0xff606060\nlocking=false\nanimation=none\n"
                    "close-animation=none\nstartup-animation=none\nfocus-animation=none\n")
        log = os.path.join(self.scratch, "weston.log")
        socket = "wayland-wordmere-e2e"
        # Drawn in software: weston's GL renderer on Xvfb's software GL leaves a closed window
        # (a menu, a message box) on the screenshots until something else is drawn there.
        self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
                     f"--config={config}", f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}",
                     f"--socket={socket}", f"--log={log}"])

        def xwayland_display():
            try:
                with open(log, encoding="utf-8", errors="replace") as f:
                    found = re.search(r"xserver listening on display (:\d+)", f.read())
            except OSError:
                return None
            return found.group(1) if found else None

        self.env["DISPLAY"] = wait_until("weston to offer XWayland", xwayland_display, timeout=30)
        self.env["WAYLAND_DISPLAY"] = socket

    def _spawn(self, argv, cwd=None, env=None, pass_fds=()):
        process = subprocess.Popen(argv, cwd=cwd or self.scratch, env=env or self.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, pass_fds=pass_fds,
                                   preexec_fn=_die_with_harness)
        self.processes.append(process)
        return process

    def spawn(self, argv, pass_fds=()):
        """Starts a helper program on the desktop; it is ended with the desktop."""
        return self._spawn(argv, pass_fds=pass_fds)

    def close(self):
        """Ends every process the desktop started or adopted, newest first, then Xvfb."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []
        for pid in _adopted_children():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        while True:
            try:
                if os.waitpid(-1, os.WNOHANG) == (0, 0):
                    break
            except ChildProcessError:
                break
        shutil.rmtree(self.scratch, ignore_errors=True)

    # -- programs ---------------------------------------------------------------------------

    def start(self, program, cwd=None, env=None):
        """Starts a built program of the suite in the working folder, or in cwd; env adds
        to (or replaces parts of) the desktop's environment."""
        return self._spawn([os.path.join(self.bin_dir, program)], cwd=cwd or self.work_dir,
                           env=dict(self.env, **env) if env else None)

    def work_file(self, name):
        return os.path.join(self.work_dir, name)

    def _run(self, argv, check_rc=True, input_bytes=None, timeout=10, env=None):
        result = subprocess.run(argv, env=env or self.env, input=input_bytes,
                                capture_output=True, timeout=timeout)
        if check_rc and result.returncode != 0:
            raise CheckFailed(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout

    # -- windows ----------------------------------------------------------------------------

    def visible_windows(self, title):
        out = self._run(["xdotool", "search", "--onlyvisible", "--name", ere_exact(title)],
                        check_rc=False)
        return [int(word) for word in out.split()]

    def active_window(self):
        out = self._run(["xdotool", "getactivewindow"], check_rc=False).strip()
        return int(out) if out.isdigit() else None

    def window_title(self, window):
        out = self._run(["xdotool", "getwindowname", str(window)], check_rc=False)
        return out.decode("utf-8", errors="replace").rstrip("\n")

    def active_title(self):
        window = self.active_window()
        return self.window_title(window) if window else None

    def wait_window(self, title, timeout=15):
        """Waits until a window of that exact title is shown and active; returns its id."""

        def shown_and_active():
            windows = self.visible_windows(title)
            active = self.active_window()
            return active if active in windows else None

        return wait_until(f'the window "{title}" to be shown and active', shown_and_active,
                          timeout)

    def wait_gone(self, window, timeout=10):
        def gone():
            out = self._run(["xdotool", "search", "--onlyvisible", "--name", ".*"],
                            check_rc=False)
            return window not in [int(word) for word in out.split()]

        wait_until(f"window {window} to go away", gone, timeout)

    def window_pid(self, window):
        return int(self._run(["xdotool", "getwindowpid", str(window)]).strip())

    def window_geometry(self, window):
        """Where the window's client area is on the screen, and its size."""
        out = self._run(["xwininfo", "-id", str(window)]).decode()
        values = {}
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("width", "Width"), ("height", "Height")):
            found = re.search(rf"^\s*{label}:\s*(-?\d+)", out, re.MULTILINE)
            check(found, f"xwininfo tells no {label} of window {window}")
            values[key] = int(found.group(1))
        return values["x"], values["y"], values["width"], values["height"]

    def window_state(self, window):
        return self._run(["xprop", "-id", str(window), "_NET_WM_STATE"], check_rc=False).decode()

    def is_maximised(self, window):
        state = self.window_state(window)
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def covers_screen(self, window):
        """Whether the window's client area reaches every edge of the screen, leaving room
        for no more than a frame: its border, and the title bar at the top."""
        x, y, width, height = self.window_geometry(window)
        return (0 <= x <= FRAME_BORDER and 0 <= y <= FRAME_TOP
                and x + width >= SCREEN_WIDTH - FRAME_BORDER
                and y + height >= SCREEN_HEIGHT - FRAME_BORDER)

    def wait_maximised_window(self, title, what):
        """The window titled `title`, once it is maximised and covers the whole screen."""
        window = self.wait_window(title)
        try:
            wait_until(f"{what} to be maximised",
                       lambda: self.is_maximised(window) and self.covers_screen(window))
        except CheckFailed:
            x, y, width, height = self.window_geometry(window)
            raise CheckFailed(f"{what} is not maximised over the screen: {width}x{height} at "
                              f"{x},{y}; {self.window_state(window).strip()}")
        return window

    def check_centred(self, window, what):
        """Fails unless the window's client area is centred on the screen, give or take its
        frame (a title bar moves it down)."""

        def centred(x, y, width, height):
            return (abs((x + width / 2) - SCREEN_WIDTH / 2) <= FRAME_LEFT + 8
                    and abs((y + height / 2) - SCREEN_HEIGHT / 2) <= FRAME_TOP - 8)

        self._check_geometry(window, centred, f"{what} is not centred")

    def check_design_place(self, window, left, top, what):
        """Fails unless the program asks for the design place (in twips, at 96 dpi and the
        desktop's scale) and the window's frame is there, its client area inside that frame."""
        want_x, want_y = round(left / 15 * self.scale), round(top / 15 * self.scale)
        hints = self._run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"]).decode()
        asked = re.search(r"user specified location: (-?\d+), (-?\d+)", hints)
        check(asked and (int(asked.group(1)), int(asked.group(2))) == (want_x, want_y),
              f"{what} does not ask for its design place {want_x},{want_y}: {hints.strip()}")

        def in_place(x, y, width, height):
            return 0 <= x - want_x <= FRAME_LEFT and 0 <= y - want_y <= FRAME_TOP

        self._check_geometry(window, in_place,
                             f"{what} is not at its design place {want_x},{want_y}")

    def check_over(self, box, window, what):
        """Fails unless the box belongs to window (is transient for it) and, where the window
        manager places a dialog where the program asks (openbox; weston places dialogs
        itself), stands centred over it."""
        transient = self._run(["xprop", "-id", str(box), "WM_TRANSIENT_FOR"]).decode()
        owner = re.search(r"window id # (0x[0-9a-f]+)", transient)
        check(owner and int(owner.group(1), 16) == window,
              f"{what} does not belong to its window {window}: {transient.strip()}")
        if self.desktop == "weston":
            return
        x, y, width, height = self.window_geometry(window)

        def over(bx, by, bwidth, bheight):
            return (abs(bx + bwidth / 2 - (x + width / 2)) <= FRAME_LEFT
                    and abs(by + bheight / 2 - (y + height / 2)) <= FRAME_TOP)

        self._check_geometry(box, over, f"{what} is not centred over its window "
                                        f"({width}x{height} at {x},{y})")

    def _check_geometry(self, window, condition, failure):
        """Fails unless condition(x, y, width, height) holds of the window's client area
        within a moment: a window manager places a new window soon after showing it."""
        geometry = None

        def holds():
            nonlocal geometry
            geometry = self.window_geometry(window)
            return condition(*geometry)

        try:
            wait_until(failure, holds, timeout=3)
        except CheckFailed:
            x, y, width, height = geometry
            raise CheckFailed(f"{failure}: its client area is {width}x{height} at {x},{y}")

    def activate(self, window):
        """Brings window to the front with the focus, as a click on it would."""
        if self.desktop == "weston":
            # weston takes no activation requests from X programs: a click on the window's
            # title bar, through the Xvfb screen weston reads its pointer from.
            x, y, width, height = self.window_geometry(window)
            check(y >= FRAME_TOP // 2, f"window {window} has no title bar on the screen")
            self._run(["xdotool", "mousemove", "--sync", str(x + width // 2),
                       str(y - FRAME_TOP // 4), "click", "1"],
                      env=dict(self.env, DISPLAY=self.screen_display))
        else:
            self._run(["xdotool", "windowactivate", "--sync", str(window)])
        wait_until(f"{self.window_title(window)!r} to take the focus",
                   lambda: self.active_window() == window)
        return window

    # -- input ------------------------------------------------------------------------------

    def key(self, window, *keys):
        """Presses keys as the learner would, into window, which must have the focus."""
        active = self.active_window()
        check(active == window,
              f"keys {keys} meant for {self.window_title(window)!r} but "
              f"{self.active_title()!r} has the focus")
        if keys:
            self._run(["xdotool", "key", "--delay", "30", *keys])

    def key_by_hand(self, window, chord):
        """Presses a chord such as "alt+n" as a hand does, each key a moment after the one
        before, so that a screen reader, which sees every key before the program does, gets
        them in that order too."""
        self.key(window)
        *modifiers, last = chord.split("+")
        for modifier in modifiers:
            self._run(["xdotool", "keydown", modifier])
            time.sleep(0.2)
        self._run(["xdotool", "key", last])
        time.sleep(0.2)
        for modifier in reversed(modifiers):
            self._run(["xdotool", "keyup", modifier])

    def type(self, window, text):
        active = self.active_window()
        check(active == window,
              f"typing meant for {self.window_title(window)!r} but "
              f"{self.active_title()!r} has the focus")
        if text:
            self._run(["xdotool", "type", "--delay", "15", "--", text])

    # -- clipboard --------------------------------------------------------------------------

    def copy_from(self, window, *keys, attempts=1):
        """Presses keys (by default Ctrl+C) in window and returns what reached the clipboard.
        With attempts > 1 the keys are pressed again while nothing is copied: a button
        pressed by its access key acts only once its pressed look has shown."""
        for _ in range(attempts - 1):
            try:
                return self._copy_once(window, keys, timeout=1)
            except CheckFailed:
                pass
        return self._copy_once(window, keys, timeout=5)

    def _copy_once(self, window, keys, timeout):
        sentinel = f"<nothing copied {time.monotonic_ns()}>"
        holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                  env=self.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  preexec_fn=_die_with_harness)
        holder.stdin.write(sentinel.encode())
        holder.stdin.close()
        self.processes.append(holder)
        wait_until("the clipboard to take the marker", lambda: self.clipboard() == sentinel)
        self.key(window, *(keys or ("ctrl+c",)))

        def copied():
            text = self.clipboard()
            return text if text != sentinel else None

        return wait_until("the program to copy to the clipboard", copied, timeout)

    def clipboard(self):
        out = self._run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                        check_rc=False)
        return out.decode("utf-8", errors="replace")

    # -- message boxes ------------------------------------------------------------------------

    def read_message(self, caption, timeout=15, over=None):
        """Waits for a message box, reads its text with Ctrl+C, closes it with Enter. With
        over, a window, the box must stand centred over it."""
        box = self.wait_window(caption, timeout)
        if over is not None:
            self.check_over(box, over, f"the message box of {self.window_title(over)!r}")
        text = self.copy_from(box)
        self.screenshot("message")
        self.key(box, "Return")
        self.wait_gone(box)
        return text

    # -- screenshots --------------------------------------------------------------------------

    def screenshot(self, step):
        if self.desktop == "weston":
            # weston shows a change a frame or two after the X server has made it.
            time.sleep(0.25)
        self.shot_number += 1
        safe = re.sub(r"[^A-Za-z0-9_.-]+", "-", step).strip("-")
        path = os.path.join(self.shots_dir, f"{self.shot_number:03d}-{safe}.png")
        self._run(["import", "-display", self.screen_display, "-window", "root", path],
                  timeout=20)
        return path


def _adopted_children():
    me = str(os.getpid())
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if fields[1].decode() == me:
            children.append(int(entry))
    return children


def run_arguments(printing=False):
    """The options of a run: --scale N (the screens' scale factor) and, for a run that
    prints, --no-print."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--scale", type=int, default=1)
    if printing:
        parser.add_argument("--no-print", action="store_true")
    return parser.parse_args()


def run_test(body):
    """Runs body, printing the failure in plain words; the exit code tells CTest."""
    try:
        body()
    except CheckFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("PASS")
