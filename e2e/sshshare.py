# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A shared folder as a classroom reaches it: an SSH server of its own on 127.0.0.1 and
any number of sshfs mounts of one folder, each standing in for another computer.

The server (Debian's sshd, with its own configuration, host key and port; no system
service) and the mounts are started here and ended by close(), on any exit path.
"""

import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
SSHD = "/usr/sbin/sshd"


def skip_unless_possible():
    """Ends the test as skipped, saying why, where no FUSE file system can be mounted. Under
    CI the programs must be there (scripts/install-deps.sh installs them)."""
    missing = [name for name in (SSHD, "sshfs", "ssh-keygen", "fusermount3")
               if not shutil.which(name)]
    if missing and os.environ.get("CI") == "true":
        print(f"FAIL: {', '.join(missing)} missing; scripts/install-deps.sh installs them",
              file=sys.stderr)
        sys.exit(1)
    reason = None
    if not os.path.exists("/dev/fuse"):
        reason = "/dev/fuse is missing, so no sshfs mount can be made here"
    elif not os.access("/dev/fuse", os.R_OK | os.W_OK):
        reason = "/dev/fuse cannot be opened by this user, so no sshfs mount can be made here"
    elif missing:
        reason = f"{', '.join(missing)} not installed (scripts/install-deps.sh installs them)"
    if reason:
        print(f"SKIP: {reason}")
        sys.exit(SKIP)


class MountRefused(RuntimeError):
    """sshfs could not mount the share: this machine lets no FUSE file system be mounted."""


def _free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _descendants(pid):
    """Every process below pid (the server's per-connection processes start sessions of
    their own, so a process group does not hold them)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                parent = int(stat.read().rsplit(b")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class SshShare:
    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="wordmere-share-")
        self.folder = os.path.join(self.scratch, "share")
        os.makedirs(self.folder)
        self.port = _free_port()
        self.server = None
        self.mounts = {}
        self.stopped = []
        # Per mount point: the server's processes that serve that mount's connection.
        self.serving = {}
        keys = os.path.join(self.scratch, "keys")
        os.makedirs(keys, mode=0o700)
        self.host_key = os.path.join(keys, "host")
        self.client_key = os.path.join(keys, "client")
        for key in (self.host_key, self.client_key):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key],
                           check=True, stdin=subprocess.DEVNULL)
        authorized = os.path.join(keys, "authorized_keys")
        shutil.copy(self.client_key + ".pub", authorized)
        self.config = os.path.join(self.scratch, "sshd_config")
        with open(self.config, "w") as f:
            f.write(f"Port {self.port}\nListenAddress 127.0.0.1\nHostKey {self.host_key}\n"
                    f"AuthorizedKeysFile {authorized}\nPidFile none\n"
                    "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                    "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                    "Subsystem sftp internal-sftp\n")
        self.log = os.path.join(self.scratch, "sshd.log")

    def __enter__(self):
        try:
            self.start_server()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        self.close()
        return False

    def start_server(self):
        # sshd wants its privilege separation folder even when it never uses it.
        if os.geteuid() == 0:
            os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
        with open(self.log, "ab") as log:
            self.server = subprocess.Popen([SSHD, "-D", "-e", "-f", self.config],
                                           stdin=subprocess.DEVNULL, stdout=log,
                                           stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                if self.server.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError(f"sshd did not start; see {self.log}")
                time.sleep(0.05)

    def stop_server(self):
        """The server goes away, with every connection: each mount's sshfs ends and the
        mount goes, leaving its empty mount point."""
        if not self.server:
            return
        for pid in [self.server.pid] + _descendants(self.server.pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.server.wait()
        self.server = None

    def stop_answering(self):
        """The server stops answering, as a hung one does: the processes that serve the
        mounts' connections (their SFTP servers) are stopped (SIGSTOP). The mounts stay, and
        each call made on them waits until answer_again()."""
        self.stopped = _descendants(self.server.pid)
        for pid in self.stopped:
            os.kill(pid, signal.SIGSTOP)

    def answer_again(self):
        for pid in self.stopped:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        self.stopped = []

    def mount(self, name):
        """Mounts the shared folder at a mount point of its own; returns the mount point."""
        point = os.path.join(self.scratch, "mounts", name)
        os.makedirs(point, exist_ok=True)
        before = set(_descendants(self.server.pid))
        with open(f"{point}.log", "wb") as log:
            process = subprocess.Popen(
                ["sshfs", "-f", "-o",
                 f"port={self.port},IdentityFile={self.client_key},StrictHostKeyChecking=no,"
                 "UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR,"
                 # Attributes and directories read afresh: the report screens see the
                 # entries other PCs appended by their next look.
                 "cache=no,attr_timeout=0,entry_timeout=0",
                 f"{pwd.getpwuid(os.getuid()).pw_name}@127.0.0.1:{self.folder}", point],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        deadline = time.monotonic() + 15
        while not os.path.ismount(point):
            if process.poll() is not None or time.monotonic() > deadline:
                process.kill()
                process.wait()
                with open(f"{point}.log", "rb") as log:
                    said = log.read().decode(errors="replace").strip()
                if "fuse" in said.lower() or "permission" in said.lower():
                    raise MountRefused(said)
                raise RuntimeError(f"sshfs could not mount the share at {point}: {said}")
            time.sleep(0.05)
        self.mounts[point] = process
        self.serving[point] = sorted(set(_descendants(self.server.pid)) - before)
        return point

    def stall(self, point):
        """The server stops answering the mount at point (its processes stopped), as a
        server does that hangs; the mount stays."""
        for pid in self.serving.get(point, []):
            os.kill(pid, signal.SIGSTOP)

    def resume(self, point):
        """The server answers the mount at point again."""
        for pid in self.serving.get(point, []):
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass

    def wait_unmounted(self, timeout=10):
        """Waits until every mount has gone (once the server is stopped)."""
        deadline = time.monotonic() + timeout
        while any(os.path.ismount(point) for point in self.mounts):
            if time.monotonic() > deadline:
                raise RuntimeError("the sshfs mounts did not go with the server")
            time.sleep(0.05)
        for process in self.mounts.values():
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        self.mounts = {}

    def close(self):
        self.answer_again()
        for point in list(self.serving):
            self.resume(point)
        for point, process in self.mounts.items():
            subprocess.run(["fusermount3", "-u", "-z", point], stderr=subprocess.DEVNULL)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.mounts = {}
        self.serving = {}
        self.stop_server()
        shutil.rmtree(self.scratch, ignore_errors=True)
