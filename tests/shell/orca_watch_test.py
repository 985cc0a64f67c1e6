#!/usr/bin/env python3
"""The screen-reader scenario's log watcher (orca_watch.py) on small logs written as the reader
writes them: when it says the reader has caught up, and when it must not."""
import os
import subprocess
import sys
import tempfile
import unittest

WATCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_watch.py")
APP = "from [application | Velmorant]"


def queued(event):
    return f"12:00:00.000001 - EVENT MANAGER: Queueing {event} {APP}\n"


def taken(event):
    return f"12:00:00.000002 - EVENT MANAGER: Dequeued {event} {APP}\n"


def process(kind, body=""):
    return f"vvvvv PROCESS {kind} vvvvv\n{body}^^^^^ PROCESS {kind} ^^^^^\n"


KEY_PRESS = process("ATSPI_KEY_PRESSED_EVENT: 'Tab' (23)")
KEY_RELEASE = process("ATSPI_KEY_RELEASED_EVENT: 'Tab' (23)")
FOCUS = "object:state-changed:focused [push button | Send] (1,0,[push button | Send])"


class WatcherTest(unittest.TestCase):
    def ask(self, log, questions):
        """The watcher's answers to QUESTIONS about LOG, already written whole."""
        with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as f:
            f.write(log)
        self.addCleanup(os.unlink, f.name)
        out = subprocess.run([sys.executable, WATCH, f.name], input="".join(q + "\n" for q in questions),
                             capture_output=True, text=True, timeout=120, check=True).stdout
        return [line.split() for line in out.splitlines()]

    def test_caught_up_only_when_the_reader_is(self):
        # Few looks: an answer of "ok" within them cannot come from the idle fallback (400 looks).
        cases = [
            ("a key, its focus taken and presented", KEY_PRESS + KEY_RELEASE + queued(FOCUS) + taken(FOCUS)
             + process("OBJECT EVENT object:state-changed:focused"), "1", "ok"),
            ("a Return whose release went to another window", process("ATSPI_KEY_PRESSED_EVENT: 'Return' (36)"),
             "1", "ok"),
            ("an event taken under the name its control had by then",
             KEY_PRESS + queued("object:property-change:accessible-name [image | Too short] (0,0,[image | Too short])")
             + taken("object:property-change:accessible-name [image | Valid] (0,0,[image | Valid])"), "1", "ok"),
            ("a pruned flood keeps only what it names",
             KEY_PRESS + queued(FOCUS) + queued("object:text-caret-moved [text | Name] (3,0,0)")
             + "12:00:00.1 - EVENT MANAGER: Pruning event queue\n"
             + f"12:00:00.1 - EVENT MANAGER: Not pruning {FOCUS} {APP}\n"
             + "12:00:00.1 - EVENT MANAGER: 1 events pruned\n" + taken(FOCUS), "1", "ok"),
            ("no key taken yet", queued(FOCUS) + taken(FOCUS), "1", "late"),
            ("an event still waiting", KEY_PRESS + queued(FOCUS), "1", "late"),
            ("a presentation not finished", KEY_PRESS + "vvvvv PROCESS OBJECT EVENT focus: vvvvv\n", "1", "late"),
            ("nothing asked of a key", queued(FOCUS) + taken(FOCUS), "0", "ok"),
        ]
        for what, log, need_key, verdict in cases:
            with self.subTest(what):
                [answer] = self.ask(log, [f"settle {need_key} 60"])
                self.assertEqual(answer[0], verdict)

    def test_each_answer_marks_where_the_next_question_starts(self):
        # The key and its events before the first answer do not count for the second question,
        # and a line still being written is not past the mark.
        log = KEY_PRESS + queued(FOCUS) + taken(FOCUS) + "12:00:00.3 - SPEECH OUTPUT: 'Se"
        first, second = self.ask(log, ["settle 1 60", "settle 1 60"])
        self.assertEqual(first, ["ok", str(len(log.encode()) - len("12:00:00.3 - SPEECH OUTPUT: 'Se"))])
        self.assertEqual(second[0], "late")


if __name__ == "__main__":
    unittest.main()
