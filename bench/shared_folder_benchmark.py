#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints how appends fare on a shared folder: an SSH server of its own on 127.0.0.1 and
three sshfs mounts of one folder (the end-to-end test's, e2e/sshshare.py), each mount
standing for one PC, against a folder on the local disk.

Usage: shared_folder_benchmark.py [--program PATH] [--baseline PATH] [--local FOLDER]
  --program   shared_append_benchmark to run (default: build/bench/shared_append_benchmark)
  --baseline  the same program built on an earlier append (the OFD lock alone), run on the
              same cases, for comparison
  --local     a folder on the local disk (default: a new one in /var/tmp)

Runs as root or as a user who may mount FUSE file systems; needs sshd and sshfs.
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "e2e"))

import sshshare  # noqa: E402


def run(program, arguments, title):
    print(f"== {title}", flush=True)
    result = subprocess.run([program] + arguments, capture_output=True, text=True, timeout=600)
    print(result.stdout.rstrip("\n"), flush=True)
    if result.returncode != 0:
        print(f"  (ended with {result.returncode}: some append failed or a writer did not end)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program",
                        default=os.path.join(HERE, os.pardir, "build", "bench",
                                             "shared_append_benchmark"))
    parser.add_argument("--baseline")
    parser.add_argument("--local")
    arguments = parser.parse_args()
    programs = [("both locks", arguments.program)]
    if arguments.baseline:
        programs.append(("OFD lock alone", arguments.baseline))
    local = arguments.local or tempfile.mkdtemp(prefix="wordmere-bench-", dir="/var/tmp")

    for name, program in programs:
        run(program, ["--writers", "1", "--entries", "500", local],
            f"{name}, one learner's saves, local disk")
        run(program, ["--writers", "30", "--entries", "20", local],
            f"{name}, 30 writers, local disk")

    with sshshare.SshShare() as share:
        pcs = [share.mount(name) for name in ("pc1", "pc2", "pc3")]
        for name, program in programs:
            run(program, ["--writers", "30", "--entries", "20", pcs[0], pcs[1]],
                f"{name}, 30 writers over two sshfs mounts")
            run(program, ["--writers", "12", "--entries", "50"] + pcs,
                f"{name}, 3 mounts x 4 writers x 50 entries")
            run(program, ["--writers", "30", "--entries", "1", "--rounds", "10"] + pcs,
                f"{name}, a classroom burst: 30 writers, one entry each, 10 rounds")
            run(program, ["--writers", "4", "--entries", "200", "--failing-writer"] + pcs,
                f"{name}, one PC's appends fail (file size limit), 4 writers on 2 other mounts")


if __name__ == "__main__":
    main()
