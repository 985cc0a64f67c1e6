#!/usr/bin/env python3
"""Reads a screen reader's debug log (Orca's --debug-file) of a run of the program and checks what a
blind user heard:
  - every focus stop of the program (a focus event Orca received from it) where a key left the focus
    was spoken with its name and, where Orca speaks roles at all, its role, before the key after next
    (the reader may log the key that moved the focus after the focus event itself); a stop that the
    same key (or the program on its own) moved on from before the next key is passed over, as the user
    hears where the focus lands. Events are taken in the log's order, never by the clock: a loaded
    machine slows the reader without changing what it says;
  - no password character reached the bus: no text event of a password field carries one, and no
    line of the log holds a password given;
  - each text given with --heard was spoken.
Prints what failed and exits 1; prints a summary and exits 0 when all holds.

  orca_log_check.py LOG --app NAME [--password P]... [--heard TEXT]... [--min-stops N]
"""
import argparse
import re
import sys

FOCUS = re.compile(
    r"^(?P<t>\S+) - EVENT MANAGER: object:state-changed:focused for \[(?P<role>[^|\]]+?) \| (?P<name>.*?)\] "
    r"in \[application \| (?P<app>[^\]]*)\] \(1, ")
LOCUS = re.compile(r"^(?P<t>\S+) - ORCA: Changing locusOfFocus from .* to \[(?P<role>[^|\]]+?) \| (?P<name>.*?)\]\. ")
SPEECH = re.compile(r"^(?P<t>\S+) - SPEECH OUTPUT: '(?P<text>.*)'")
KEY = re.compile(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(?P<key>.*)' \(")
DEQUEUED = re.compile(
    r"^(?P<t>\S+) - EVENT MANAGER: Dequeued object:state-changed:focused \[(?P<role>[^|\]]+?) \| (?P<name>.*?)\] \(1,")
TEXT_EVENT = re.compile(
    r"EVENT MANAGER: object:text-changed:(?:insert|delete)\S* for \[password text \| [^\]]*\].*\((?P<detail>.*)\)\s*$")
# Roles whose name alone is spoken: Orca never says "list item" or "table cell", and speaks a
# menu's or a list's row by its name.
# Keys that only modify the next one: no key of their own for the user.
MODIFIERS = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R", "ISO_Level3_Shift", "Super_L",
             "Super_R", "Meta_L", "Meta_R", "Caps_Lock"}
UNSPOKEN_ROLES = {"list item", "table cell", "tree item", "menu item", "label", "filler", "panel"}


def seconds(stamp):
    h, m, s = stamp.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def parse(lines, app):
    events = []
    last = 0.0
    for n, line in enumerate(lines, 1):
        m = KEY.match(line)
        if m:
            if m.group("key") not in MODIFIERS:
                events.append(("key", last, m.group("key"), None, n))
            continue
        m = FOCUS.match(line)
        if m:
            if m.group("app") == app:
                events.append(("stop", seconds(m.group("t")), m.group("role").strip(), m.group("name").strip(), n))
            continue
        m = LOCUS.match(line)
        if m:
            events.append(("locus", seconds(m.group("t")), m.group("role").strip(), m.group("name").strip(), n))
            continue
        m = SPEECH.match(line)
        if m:
            last = seconds(m.group("t"))
            events.append(("speech", last, m.group("text"), None, n))
            continue
        m = DEQUEUED.match(line)
        if m:
            events.append(("taken", seconds(m.group("t")), m.group("role").strip(), m.group("name").strip(), n))
    return events


def check_stops(events, failures):
    """Each stop: the reader moved to it and said its name and role, or it was passed over at once."""
    stops = [i for i, e in enumerate(events) if e[0] == "stop"]
    keys = [i for i, e in enumerate(events) if e[0] == "key"]
    spoken = 0
    for k, i in enumerate(stops):
        _, t, role, name, line = events[i]
        # What the reader did for this stop, up to the key after next the user pressed.
        later = [j for j in keys if j > i][:2] + [len(events)] * 2
        following = stops[k + 1] if k + 1 < len(stops) else None
        until = later[1]
        if following is not None and following < later[0]:
            continue  # on the way to the next stop before the next key (a control hidden under the focus, say)
        next_stop = events[following][1] if following is not None else None
        if not name:
            failures.append(f"line {line}: a focus stop without a name: [{role}]")
            continue
        locus = next((j for j in range(i + 1, until)
                      if events[j][0] == "locus" and events[j][2] == role and events[j][3] == name), None)
        if locus is None:
            previous = next((e for e in reversed(events[:i]) if e[0] == "locus"), None)
            taken = next((e[1] for e in events[i + 1:]
                          if e[0] == "taken" and e[2] == role and e[3] == name), None)
            if previous is not None and previous[2] == role and previous[3] == name:
                spoken += 1  # the reader was there already
            elif next_stop is not None and taken is not None and next_stop < taken:
                pass  # the focus had moved on when the reader came to it (a short busy notice)
            elif any(e[0] == "locus" and e[2] not in ("frame", "dialog", "window") and (e[2], e[3]) != (role, name)
                     for e in events[i + 1:until]):
                pass  # before the next key the reader went on to another control (a window becoming active)
            else:
                failures.append(f"line {line}: [{role} | {name}] got the focus and the reader never went there")
            continue
        before = next((e for e in reversed(events[:locus]) if e[0] == "locus"), None)
        if before is not None and before[2] == role and before[3] == name:
            # From one program's control to the same control of another (two people's windows side
            # by side): the user has just heard these words.
            spoken += 1
            continue
        said = []
        for e in events[locus + 1:]:
            if e[0] == "locus":
                break
            if e[0] == "speech":
                said.append(e[2])
        said = " ".join(said)
        if not said and not any(e[0] in ("speech", "locus", "stop") for e in events[locus + 1:]):
            continue  # the log ends while the reader is still at it (waiting on a program that has ended)
        missing = []
        if name.lower() not in said.lower():
            missing.append("its name")
        if role not in UNSPOKEN_ROLES and role.lower() not in said.lower():
            missing.append("its role")
        if missing:
            failures.append(f"line {line}: [{role} | {name}] spoken without {' and '.join(missing)}: '{said[:160]}'")
        else:
            spoken += 1
    return len(stops), spoken


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("log")
    ap.add_argument("--app", required=True)
    ap.add_argument("--password", action="append", default=[])
    ap.add_argument("--heard", action="append", default=[])
    ap.add_argument("--min-stops", type=int, default=1)
    args = ap.parse_args()
    with open(args.log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()

    failures = []
    events = parse(lines, args.app)
    stops, spoken_stops = check_stops(events, failures)
    if stops < args.min_stops:
        failures.append(f"only {stops} focus stops of {args.app} reached the screen reader")

    for line in lines:
        for password in args.password:
            if password and password in line:
                failures.append(f"a password is in the log: {line[:160]}")
        m = TEXT_EVENT.search(line)
        if m:
            # The event's text is its last detail: only the field's mask characters may be in it.
            carried = re.sub(r"[•*●\s']", "", m.group("detail").split(",", 2)[-1])
            if carried:
                failures.append(f"a password field's text event carries characters: {line[:160]}")

    speech = " ".join(e[2] for e in events if e[0] == "speech")
    for text in args.heard:
        if text not in speech:
            failures.append(f"never spoken: '{text}'")

    for failure in failures[:60]:
        print(failure, file=sys.stderr)
    if len(failures) > 60:
        print(f"... and {len(failures) - 60} more", file=sys.stderr)
    print(f"{stops} focus stops of {args.app}, {spoken_stops} spoken with name and role; "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
