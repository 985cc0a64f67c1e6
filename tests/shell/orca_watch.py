#!/usr/bin/env python3
"""Follows the screen reader's debug log for a scenario and says when the reader has caught up.

    orca_watch.py LOG

Started once beside the reader (orca_steps.sh runs it as a co-process). Each line on standard input
is a question, each answer one line on standard output:

    settle NEED_KEY LOOKS   waits until the reader has caught up with what the log holds since the
                            last answer's offset (its mark): (when NEED_KEY is 1) it has taken a key
                            (its press or release) since, none of the events it queued is left untaken, it is presenting
                            nothing, and its log has stayed so for a moment. Answers "ok OFFSET", or
                            "late OFFSET" when LOOKS looks went by first. OFFSET becomes the mark.

The log is read once, as it grows, instead of from the mark at every look. A look is a fortieth of a
second; the moment the log must stay still is at least 8 looks and grows with how long the reader took
to present the last key's outcome (up to 40 looks), so a reader kept behind by a busy machine gets a
longer pause to finish in, and a quick one a short one. A key the reader never saw (sent to no window of
this display) does not hold the run for good, nor does an event it took in a form the log does not match:
after 400 looks with nothing happening, that is taken as caught up.
"""
import re
import sys
import time

LOOK = 0.025
STILL_LEAST = 8
STILL_MOST = 40
IDLE_ENOUGH = 400

QUEUEING = re.compile(r" - EVENT MANAGER: Queueing (.*)$")
DEQUEUED = re.compile(r" - EVENT MANAGER: Dequeued (.*)$")
NOT_PRUNING = re.compile(r" - EVENT MANAGER: Not pruning (.*)$")
PRUNED = re.compile(r" - EVENT MANAGER: \d+ events pruned")
NAMED = re.compile(r"\[([^|\]]*) \| [^\]]*\]")


def event(text):
    """An event as queued and as taken: its objects by role alone, as the reader logs an object by
    its name at that moment, and a control renamed while its event waited (a reason image whose
    text changed) would otherwise never be seen taken."""
    return NAMED.sub(r"[\1]", text)


class Follower:
    """What the reader has done since the mark: queued and untaken events, whether it is inside a
    presentation, and how many keys it has taken."""

    def __init__(self, path):
        self.path = path
        self.offset = 0  # bytes of whole lines read so far
        self.partial = b""
        self.reset()

    def reset(self):
        self.queued = {}
        self.open = 0
        self.keys = 0
        self.pruning = False
        self.kept = {}

    def line(self, text):
        m = QUEUEING.search(text)
        if m:
            k = event(m.group(1))
            self.queued[k] = self.queued.get(k, 0) + 1
            return
        m = DEQUEUED.search(text)
        if m:
            k = event(m.group(1))
            if self.queued.get(k, 0) > 0:
                self.queued[k] -= 1
            return
        if " - EVENT MANAGER: Pruning event queue" in text:
            self.pruning = True
            self.kept = {}
            return
        if self.pruning:
            m = NOT_PRUNING.search(text)
            if m:
                k = event(m.group(1))
                self.kept[k] = self.kept.get(k, 0) + 1
                return
            if PRUNED.search(text):
                self.queued = {k: self.kept.get(k, 0) for k in self.queued}
                self.pruning = False
                return
        if text.startswith("vvvvv PROCESS "):
            # A key's press is enough: a Return that closes a window is released into another.
            if text.startswith("vvvvv PROCESS ATSPI_KEY_"):
                self.keys += 1
            self.open += 1
        elif text.startswith("^^^^^ PROCESS "):
            if self.open > 0:
                self.open -= 1

    def read(self):
        """Reads what the log gained; true when it grew."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset + len(self.partial))
                data = f.read()
        except OSError:
            return False
        if not data:
            return False
        data = self.partial + data
        *whole, self.partial = data.split(b"\n")
        for raw in whole:
            self.offset += len(raw) + 1
            self.line(raw.decode("utf-8", "replace"))
        return True

    def pending(self):
        return sum(self.queued.values())

    def size(self):
        return self.offset + len(self.partial)


def settle(follower, need_key, looks):
    follower.reset()
    still = 0
    grew_at = 0  # the last look at which the log grew: how long the reader took to present
    for i in range(looks):
        if follower.read():
            still = 0
            grew_at = i
        else:
            still += 1
        quiet = min(STILL_MOST, max(STILL_LEAST, grew_at // 2))
        key_taken = follower.keys > 0 or not need_key or i >= IDLE_ENOUGH
        caught_up = follower.open == 0 and follower.pending() == 0 and still >= quiet
        if key_taken and follower.open == 0 and (caught_up or still >= IDLE_ENOUGH):
            return "ok"
        time.sleep(LOOK)
    return "late"


def main():
    follower = Follower(sys.argv[1])
    for question in sys.stdin:
        words = question.split()
        if not words:
            continue
        if words[0] == "settle" and len(words) == 3:
            verdict = settle(follower, words[1] == "1", int(words[2]))
            # What is left of a line still being written is read again after the mark.
            print(verdict, follower.offset, flush=True)
        else:
            print("unknown", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
