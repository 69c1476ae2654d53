#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end: the faults of a shared folder, met by real runs of 731 on sshfs mounts of one
folder (an SSH server of the test's own on 127.0.0.1), each mount a PC with a home folder,
and so an outbox, of its own.

1. A PC dies holding the lock file, its clock 10 minutes fast: the others' runs are kept and
   go in by themselves once the lock is 30 s old by the server's clock.
2. A lock file dated 10 minutes ahead of the server is broken at once (the append code).
3. A connection hangs holding the lock (the server's processes of one mount stopped): the
   other PCs' runs go in once the lock is stale; on the hung PC the results screen shows at
   once, a new 731 starts, the drill keeps answering the window manager's ping, and its run
   goes in once the server answers again.
4. Something that is no lock file at 731.dat.lock (a link, a folder, a FIFO): the learner is
   told to remove it, and the run goes in once it is gone.
5. The share goes away for a while and comes back: a drill open throughout delivers its
   run within seconds of the share being mounted again.
6. Many writers on two mounts: no .fuse_hidden file is left in the class folder.

Each finished run ends up in the share's 731.dat exactly once and whole, and every outbox
is empty afterwards. Skipped (77) where no FUSE file system can be mounted.
"""

import glob
import os
import stat
import subprocess
import sys
import time

import drillrun
import shared_folder_run as classroom
import sshshare
from harness import CheckFailed, Desktop, check, check_equal, run_test, wait_until
from netwmping import PingWatch

DRILL_TITLE = drillrun.PROGRAM_TITLE
KEPT = (" They are kept on this computer and will be added to 731.dat as soon as the results "
        "folder can be reached.")
HOLD_LOCK = """
import os, sys, time, datetime
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
fast = datetime.datetime.utcnow() + datetime.timedelta(minutes=10)
os.write(fd, f"host dying-pc\\nprocess {os.getpid()}\\ntime {fast.isoformat()}Z\\n".encode())
os.close(fd)
print("held", flush=True)
time.sleep(600)
"""

figures = {}


class Classroom:
    def __init__(self, desktop, share):
        self.desktop = desktop
        self.share = share
        self.pcs = [share.mount(name) for name in ("pc1", "pc2", "pc3")]
        self.homes = []
        for number in (1, 2, 3):
            home = os.path.join(desktop.scratch, f"home-pc{number}")
            os.makedirs(home, mode=0o700)
            self.homes.append(home)
        self.results = os.path.join(share.folder, "731.dat")
        self.lock = self.results + ".lock"
        self.learners = {}

    def kept(self, pc):
        return len(glob.glob(os.path.join(self.homes[pc], ".local/share/wordmere/outbox/*.kept")))

    def walk(self, name, pc):
        """A learner on PC `pc` (0 to 2) goes through the thirty drills to DRILL30."""
        process = self.desktop.start("731", cwd=self.pcs[pc], env={"HOME": self.homes[pc]})
        splash = self.desktop.wait_window("KESTRUNE SOFTWARE")
        self.desktop.key(splash, "Return")
        introduction = self.desktop.wait_maximised_window("KESTRUNE PRESENTS", "the introduction")
        self.desktop.key(introduction, "Return")
        prompt = self.desktop.wait_window("User Login")
        self.desktop.type(prompt, name)
        self.desktop.key(prompt, "Return")
        self.learners[name] = {"pc": pc, "process": process,
                               "window": classroom.walk_to_last_drill(self.desktop)}

    def view_report(self, name):
        """VIEW REPORT: the results screen, and how long it took to come up."""
        learner = self.learners[name]
        self.desktop.activate(learner["window"])
        before = set(self.desktop.visible_windows("SESSION RESULTS"))
        pressed = time.monotonic()
        self.desktop.key(learner["window"], "alt+v")
        # Shown, though perhaps under the message that came at once.
        score = wait_until(f"{name}'s results screen", lambda: next(
            (w for w in self.desktop.visible_windows("SESSION RESULTS") if w not in before),
            None), timeout=5, interval=0.01)
        shown = (time.monotonic() - pressed) * 1000
        learner["score"] = score
        figures.setdefault("results screen shown (ms, xdotool included)", []).append(shown)
        check(shown < 2000, f"{name}'s results screen took {shown:.0f} ms to come up")
        return score

    def messages(self, count, timeout=25):
        """Once `count` message boxes are up, reads each and closes it with Enter."""
        boxes = wait_until(f"{count} message boxes",
                           lambda: (lambda shown: shown if len(shown) >= count else None)(
                               self.desktop.visible_windows(DRILL_TITLE)), timeout=timeout)
        self.desktop.screenshot("messages")
        texts = []
        for box in boxes:
            self.desktop.activate(box)
            texts.append(self.desktop.copy_from(box, attempts=5))
            self.desktop.key(box, "Return")
            self.desktop.wait_gone(box)
        return sorted(texts)

    def leave(self, name):
        learner = self.learners.pop(name)
        self.desktop.activate(learner["score"])
        self.desktop.key(learner["score"], "alt+x")
        thanks = self.desktop.wait_window("THANKS")
        self.desktop.key(thanks, "alt+o")
        check_equal(learner["process"].wait(timeout=10), 0, f"exit code of {name}'s 731")

    def landed(self, *names):
        if not os.path.exists(self.results):
            return False
        _, learners, _ = classroom.read_share(self.results)
        return all(name in learners for name in names)

    def wait_landed(self, what, names, timeout):
        started = time.monotonic()
        wait_until(what, lambda: self.landed(*names), timeout=timeout, interval=0.2)
        return time.monotonic() - started

    def check_all(self, expected, what):
        helpers, learners, broken = classroom.read_share(self.results)
        check_equal(broken, 0, f"{what}: broken entries in 731.dat")
        check_equal(sorted(learners), sorted(expected), f"{what}: the runs in 731.dat, each once")
        # A kept run goes from the outbox just after it is in the file.
        for pc in range(3):
            try:
                wait_until(f"pc{pc + 1}'s outbox to be empty", lambda: self.kept(pc) == 0,
                           timeout=5)
            except CheckFailed:
                check_equal(self.kept(pc), 0, f"{what}: runs still kept on pc{pc + 1}")
        hidden = glob.glob(os.path.join(self.share.folder, ".fuse_hidden*"))
        check_equal(hidden, [], f"{what}: .fuse_hidden files in the class folder")
        print(f"{what}: {len(learners)} runs in 731.dat, each once and whole; "
              f"{sum(len(v) for v in helpers.values())} helper entries whole; outboxes empty")


def dying_pc(room):
    """Case 1: a PC dies holding the lock file, its clock 10 minutes fast."""
    holder = subprocess.Popen([sys.executable, "-c", HOLD_LOCK,
                               os.path.join(room.pcs[0], "731.dat.lock")],
                              stdout=subprocess.PIPE)
    check_equal(holder.stdout.readline().strip(), b"held", "the dying PC's lock")
    # It died 20 s ago: the lock is dated then by the server.
    dated = time.time() - 20
    os.utime(room.lock, (dated, dated))
    holder.kill()
    holder.wait()
    pressed = time.monotonic()
    for name in ("Ann", "Ben"):
        room.view_report(name)
    room.desktop.screenshot("waiting-for-a-dead-pcs-lock")
    reason = "The results could not be saved to 731.dat yet: another program kept it locked."
    check_equal(room.messages(2), [reason + KEPT] * 2, "what Ann and Ben are told")
    room.wait_landed("the kept runs of Ann and Ben", ("Ann", "Ben"), timeout=30)
    print(f"dying PC: both runs kept, then in 731.dat {time.monotonic() - pressed:.1f} s after "
          "VIEW REPORT")
    check(not os.path.exists(room.lock), "the dead PC's lock file is still there")
    room.check_all(["Ann", "Ben"], "a PC died holding the lock")
    for name in ("Ann", "Ben"):
        room.leave(name)


def lock_dated_ahead(room):
    """Case 2: a lock file dated 10 minutes ahead of the server's clock (by a PC that dates
    files by its own clock): the append code breaks it at once."""
    with open(os.path.join(room.pcs[0], "731.dat.lock"), "w") as f:
        f.write("host fast-pc\nprocess 4\n")
    ahead = time.time() + 600
    os.utime(room.lock, (ahead, ahead))
    started = time.monotonic()
    writer = classroom.start_writers([(os.path.join(room.pcs[1], "731.dat"), 39, 1)])
    classroom.release(writer)
    check_equal(classroom.finish(writer), [0], "appends that failed")
    waited = time.monotonic() - started
    check(waited < 3, f"the lock dated ahead held an append up for {waited:.1f} s")
    room.check_all(["Ann", "Ben"], "a lock file dated 10 minutes ahead")


def hung_connection(room):
    """Case 3: the server stops answering pc1 while a writer there holds the lock."""
    pc1 = room.pcs[0]
    writer = classroom.start_writers([(os.path.join(pc1, "731.dat"), 40, 100000)],
                                     keep_going=True)
    classroom.release(writer)
    # A 731 to start while the server is stopped: a shell already in the folder, since
    # going into a folder whose server does not answer waits for it.
    late = subprocess.Popen(["sh", "-c", 'read go && exec "$0"',
                             os.path.join(room.desktop.bin_dir, "731")],
                            cwd=pc1, env=dict(room.desktop.env, HOME=room.homes[0]),
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    room.desktop.processes.append(late)
    for attempt in range(40):
        time.sleep(0.1 + attempt * 0.013)
        room.share.stall(pc1)
        time.sleep(0.3)
        if os.path.exists(room.lock):
            break
        room.share.resume(pc1)
    else:
        check(False, "the writer on pc1 never held the lock when its server stopped")
    stalled = time.monotonic()
    try:
        hung_meanwhile(room, late, writer, stalled)
    finally:
        room.share.resume(pc1)


def hung_meanwhile(room, late, writer, stalled):
    pc1 = room.pcs[0]
    started = time.monotonic()
    late.stdin.write(b"go\n")
    late.stdin.close()
    room.desktop.wait_window("KESTRUNE SOFTWARE", timeout=10)
    figures["a new 731 on the hung share: splash after (s)"] = time.monotonic() - started
    room.desktop.screenshot("a-new-731-on-the-hung-share")

    score = room.view_report("Eve")
    pinger, pinging = PingWatch(room_display, score), time.monotonic()
    time.sleep(0.6)
    room.desktop.screenshot("saving-on-the-hung-share")
    room.view_report("Dan")
    check_equal(room.messages(2),
                sorted(["The results could not be saved to 731.dat yet: another program kept "
                        "it locked." + KEPT,
                        "The results could not be saved to 731.dat yet: the results folder has "
                        "not answered for 10 seconds." + KEPT]),
                "what Dan and Eve are told")
    time.sleep(max(0.0, pinging + 14 - time.monotonic()))
    pinger.stop()
    count, answered, longest = pinger.pings, pinger.pings - pinger.unanswered, pinger.longest * 1000
    figures["longest wait for the drill's answer to a ping, share stalled (ms)"] = longest
    check_equal(answered, count, "pings the drill answered while its share was stalled")
    check(longest < 1000, f"the drill did not answer a ping for {longest:.0f} ms")
    # Meanwhile the learners of the next cases go through their drills on the other PCs.
    for name, pc in (("Fay", 1), ("Gus", 2)):
        room.walk(name, pc)
    room.wait_landed("Dan's kept run", ("Dan",), timeout=40)
    print(f"hung connection: Dan's run in 731.dat {time.monotonic() - stalled:.1f} s after the "
          "stall")
    room.desktop.screenshot("dan-delivered")
    # The writer goes as a PC would that is switched off: its write under way may still land.
    writer[0].kill()
    room.share.resume(pc1)
    resumed = time.monotonic()
    room.wait_landed("Eve's kept run", ("Eve",), timeout=20)
    print(f"hung connection: stalled {resumed - stalled:.0f} s; Eve's run in 731.dat "
          f"{time.monotonic() - resumed:.1f} s after the server answered again")
    writer[0].communicate()
    late.kill()
    wait_until("the lock to be given up", lambda: not os.path.exists(room.lock))
    room.check_all(["Ann", "Ben", "Dan", "Eve"], "a hung connection held the lock")
    for name in ("Dan", "Eve"):
        room.leave(name)
    for name, pc in (("Hal", 1), ("Ivy", 2)):
        room.walk(name, pc)


def stray_lock_names(room):
    """Case 4: a link, a folder and a FIFO at 731.dat.lock."""
    reason = ("The results could not be saved to 731.dat yet: 731.dat.lock in the results "
              "folder is not a lock file and must be removed.")
    done = ["Ann", "Ben", "Dan", "Eve"]
    for name, make, remove in (("Fay", lambda p: os.symlink("elsewhere", p), os.remove),
                               ("Gus", os.mkdir, os.rmdir),
                               ("Hal", os.mkfifo, os.remove)):
        make(room.lock)
        room.view_report(name)
        check_equal(room.messages(1), [reason + KEPT], f"what {name} is told")
        room.desktop.screenshot(f"stray-lock-{name}")
        check(os.path.lexists(room.lock) and not stat.S_ISREG(os.lstat(room.lock).st_mode),
              "the stray lock name was changed by a program")
        remove(room.lock)
        room.wait_landed(f"{name}'s kept run", (name,), timeout=10)
        done.append(name)
        room.check_all(done, f"{name}'s stray lock name removed")
        room.leave(name)


def share_away_and_back(room):
    """Case 5: the share goes for a while and comes back; the drill stays open."""
    room.share.stop_server()
    room.share.wait_unmounted()
    room.view_report("Ivy")
    check_equal(room.messages(1), ["The results could not be saved to 731.dat yet: the results "
                                   "folder is no longer reachable." + KEPT], "what Ivy is told")
    time.sleep(8)
    room.share.start_server()
    room.pcs = [room.share.mount(name) for name in ("pc1", "pc2", "pc3")]
    back = room.wait_landed("Ivy's kept run", ("Ivy",), timeout=15)
    figures["share back to delivery, drill open (s)"] = back
    room.check_all(["Ann", "Ben", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy"],
                   "the share away and back")
    room.leave("Ivy")


def no_hidden_files(room):
    """Case 6: six writers on two mounts, three on each."""
    jobs = [(os.path.join(room.pcs[writer % 2], "731.dat"), 50 + writer, 40) for writer in range(6)]
    writers = classroom.start_writers(jobs)
    classroom.release(writers)
    classroom.finish(writers)
    helpers, _, _ = classroom.read_share(room.results)
    for writer in range(6):
        check_equal(helpers.get(50 + writer), list(range(40)), f"entries of writer {50 + writer}")
    room.check_all(["Ann", "Ben", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy"],
                   "240 appends on two mounts")


def main():
    global room_display
    sshshare.skip_unless_possible()
    check(os.path.isfile(classroom.HELPER), "WORDMERE_APPEND_HELPER is no append helper")

    def body():
        global room_display
        began = time.monotonic()
        with sshshare.SshShare() as share:
            with Desktop("shared-folder-faults") as desktop:
                room_display = desktop.env["DISPLAY"]
                try:
                    room = Classroom(desktop, share)
                except sshshare.MountRefused as refusal:
                    print(f"SKIP: no FUSE file system can be mounted here ({refusal})")
                    sys.exit(sshshare.SKIP)
                for name, pc in (("Ann", 1), ("Ben", 2), ("Dan", 1), ("Eve", 0)):
                    room.walk(name, pc)
                print(f"four learners at DRILL30 after {time.monotonic() - began:.0f} s",
                      flush=True)
                dying_pc(room)
                lock_dated_ahead(room)
                hung_connection(room)
                stray_lock_names(room)
                share_away_and_back(room)
                no_hidden_files(room)
        for what, value in figures.items():
            shown = (", ".join(f"{v:.0f}" for v in value) if isinstance(value, list)
                     else f"{value:.1f}")
            print(f"{what}: {shown}")
        print(f"wall time {time.monotonic() - began:.0f} s")

    run_test(body)


room_display = None

if __name__ == "__main__":
    main()
