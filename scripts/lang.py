#!/usr/bin/env python3
"""Language tables (resources/lang/velmorant_<CODE>.ts): add keys, keep the tables sorted.

  lang.py add :key: EN="text" ES="texto" FR=... GR=... ID=... JP=... KR=... MD=... PR=... RU=... SC=...
      adds or replaces one key in all eleven tables (every code is required)
  lang.py normalize
      re-sorts every table by key and drops repeated keys (the last one wins); run it after a merge
  lang.py missing :key: [...]
      prints the tables that lack any of the keys
  lang.py merge3 BASE OURS THEIRS
      git merge driver for one table: our entries plus what their side added, changed or removed
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path
from xml.sax.saxutils import escape

CODES = ["EN", "ES", "FR", "GR", "ID", "JP", "KR", "MD", "PR", "RU", "SC"]
LANG_DIR = Path(__file__).resolve().parent.parent / "resources" / "lang"
KEY = re.compile(r":[a-z0-9_]+:")


def parse(path):
    root = ET.parse(path).getroot()
    entries = {}
    for message in root.iter("message"):
        source = message.findtext("source") or ""
        if KEY.fullmatch(source):
            entries[source] = message.findtext("translation") or ""
    return root.get("language", ""), entries


def read(code):
    return parse(LANG_DIR / f"velmorant_{code}.ts")


def write(code, language, entries, path=None):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
           f'<TS version="2.1" language="{language}">', "<context>", "    <name>Velmorant</name>"]
    for key in sorted(entries):
        out += ["    <message>", f"        <source>{escape(key)}</source>",
                f"        <translation>{escape(entries[key])}</translation>", "    </message>"]
    out += ["</context>", "</TS>", ""]
    (path or LANG_DIR / f"velmorant_{code}.ts").write_text("\n".join(out), encoding="utf-8")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if argv[1] == "normalize":
        for code in CODES:
            write(code, *read(code))
        return 0
    if argv[1] == "merge3" and len(argv) == 5:
        try:
            _, base = parse(argv[2])
        except (ET.ParseError, OSError):
            base = {}
        language, ours = parse(argv[3])
        _, theirs = parse(argv[4])
        for key, text in theirs.items():
            if base.get(key) != text:
                ours[key] = text
        for key in base:
            if key not in theirs and ours.get(key) == base[key]:
                del ours[key]
        write(None, language, ours, Path(argv[3]))
        return 0
    if argv[1] == "missing":
        status = 0
        for code in CODES:
            _, entries = read(code)
            for key in argv[2:]:
                if key not in entries:
                    print(f"{code} lacks {key}")
                    status = 1
        return status
    if argv[1] == "add" and len(argv) >= 3:
        key = argv[2]
        if not re.fullmatch(r":[a-z0-9_]+:", key):
            print(f"not a key: {key}")
            return 2
        texts = dict(a.split("=", 1) for a in argv[3:])
        lacking = [c for c in CODES if c not in texts]
        if lacking:
            print("missing texts for " + " ".join(lacking))
            return 2
        for code in CODES:
            language, entries = read(code)
            entries[key] = texts[code]
            write(code, language, entries)
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
