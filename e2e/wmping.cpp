// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Asks a window what a window manager asks to learn whether its program still answers
// (_NET_WM_PING), one ping after the other for a while, and prints how many were answered
// and the longest wait for an answer in milliseconds:
//   wmping WINDOW SECONDS  ->  "pings 812 answered 812 longest 9.4"
// A ping still unanswered at the end counts with its wait so far.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: wmping WINDOW SECONDS\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const auto until = Clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "wmping: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer is sent to the root window for the window manager to see (Qt sends it to
    // those selecting StructureNotify there, others SubstructureNotify).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);

    int pings = 0;
    int answered = 0;
    double longest = 0;
    while (Clock::now() < until) {
        const long stamp = ++pings;
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(ping);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = long(window);
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        const auto sent = Clock::now();
        bool answer = false;
        while (!answer && Clock::now() < until) {
            while (!answer && XPending(display) > 0) {
                XEvent reply;
                XNextEvent(display, &reply);
                answer = reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                         Atom(reply.xclient.data.l[0]) == ping && reply.xclient.data.l[1] == stamp;
            }
            if (!answer) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                ::poll(&connection, 1, 5);
            }
        }
        longest = std::max(longest, msBetween(sent, Clock::now()));
        if (answer)
            ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("pings %d answered %d longest %.1f\n", pings, answered, longest);
    XCloseDisplay(display);
    return 0;
}
