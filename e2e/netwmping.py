# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window manager's question "are you still there?" (_NET_WM_PING), asked of a window
the way a window manager asks it, with libX11 through ctypes (nothing to install).

A program answers on the thread that runs its screens; a window that does not answer is
one the window manager greys out and offers to kill. ping() tells how long the answer took.
"""

import ctypes
import ctypes.util
import select
import threading
import time

CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", _ClientMessage),
                ("pad", ctypes.c_long * 24)]


class Pinger:
    """Asks windows on `display` (":1") whether they answer."""

    def __init__(self, display):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name, args in (("XDefaultRootWindow", [ctypes.c_void_p]),
                           ("XInternAtom", [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int])):
            getattr(self._x, name).restype = ctypes.c_ulong
            getattr(self._x, name).argtypes = args
        self._x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self._x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_long, ctypes.POINTER(_Event)]
        self._x.XFlush.argtypes = [ctypes.c_void_p]
        self._x.XPending.argtypes = [ctypes.c_void_p]
        self._x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        self._x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._display = self._x.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open the X display {display}")
        self._root = self._x.XDefaultRootWindow(self._display)
        self._protocols = self._x.XInternAtom(self._display, b"WM_PROTOCOLS", 0)
        self._ping = self._x.XInternAtom(self._display, b"_NET_WM_PING", 0)
        # A program sends its answer to the root window, for the window manager: for those
        # that watch the root window (Qt) or its children (as the standard says).
        self._x.XSelectInput(self._display, self._root,
                             STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        self._stamp = 1

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def ping(self, window, timeout):
        """Seconds until `window` answered, or None when it did not within `timeout`."""
        self._stamp += 1
        event = _Event()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self._protocols
        event.client.format = 32
        event.client.data[0] = self._ping
        event.client.data[1] = self._stamp
        event.client.data[2] = window
        sent = time.monotonic()
        self._x.XSendEvent(self._display, window, 0, 0, ctypes.byref(event))
        self._x.XFlush(self._display)
        deadline = sent + timeout
        connection = self._x.XConnectionNumber(self._display)
        while True:
            while self._x.XPending(self._display):
                self._x.XNextEvent(self._display, ctypes.byref(event))
                answer = event.client
                if (event.type == CLIENT_MESSAGE and answer.message_type == self._protocols
                        and answer.data[0] == self._ping and answer.data[1] == self._stamp):
                    return time.monotonic() - sent
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([connection], [], [], left)


class PingWatch:
    """Pings `window` every `every` seconds on a thread of its own until stop(), keeping
    the longest answer; a ping unanswered for `patience` seconds counts as that long."""

    def __init__(self, display, window, every=0.02, patience=5.0):
        self._pinger = Pinger(display)
        self._window = window
        self._every = every
        self._patience = patience
        self.longest = 0.0
        self.pings = 0
        self.unanswered = 0
        self._running = True
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        while self._running:
            took = self._pinger.ping(self._window, self._patience)
            self.pings += 1
            if took is None:
                self.unanswered += 1
                took = self._patience
            self.longest = max(self.longest, took)
            time.sleep(self._every)

    def stop(self):
        self._running = False
        self._thread.join()
        self._pinger.close()
        return self
