#!/usr/bin/env python3
"""Starts the screen reader (orca) as one more of its kind: no other orca of this user is ended or
consulted.

    orca_own.py ORCA_ARGS...

orca's own starter looks for every process of the user named "orca" on the machine: with --replace
it kills them all; without it, it refuses to start while one runs. A scenario's reader lives on a
display and a session bus of its own, so the user's own screen reader (on their desktop) is no
concern of it: the starter is run with that look-up answering "none", and --replace is refused.
Where the starter has no such look-up to answer, the reader is started as it is, without --replace,
and a run that finds another orca ends as skipped (77) rather than touch it. Its debug log is written
line by line, so that the scenario reads all the reader has done so far.
"""
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys

SKIP = 77


def main():
    args = sys.argv[1:]
    if "--replace" in args or "-r" in args:
        print("orca_own.py: --replace would end the user's own screen reader", file=sys.stderr)
        return 2
    path = shutil.which("orca")
    if path is None:
        print("orca_own.py: no orca here", file=sys.stderr)
        return SKIP
    loader = importlib.machinery.SourceFileLoader("orca_starter", path)
    spec = importlib.util.spec_from_loader("orca_starter", loader)
    starter = importlib.util.module_from_spec(spec)
    loader.exec_module(starter)
    if hasattr(starter, "otherOrcas"):
        starter.otherOrcas = lambda: []
    else:
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                capture_output=True, text=True, check=False).stdout.split()
        if others:
            print("orca_own.py: another orca runs here and this one cannot start beside it",
                  file=sys.stderr)
            return SKIP
    # Its debug log (what the scenario reads as the reader's speech) is written line by line: a reader
    # gone quiet has said all it has to say, with nothing left in a buffer.
    starter.open = lambda file, mode="r", *rest, **named: open(file, mode, 1, *rest, **named)
    sys.argv = [path] + args
    return starter.main()


if __name__ == "__main__":
    sys.exit(main())
