#!/usr/bin/env python3
"""Language tables (resources/lang/velmorant_<CODE>.ts): add keys, keep the tables sorted.

  lang.py add :key: EN="text" ES="texto" FR=... GR=... ID=... JP=... KR=... MD=... PR=... RU=... SC=...
      adds or replaces one key in all eleven tables (every code is required)
  lang.py normalize
      re-sorts every table by key and drops repeated keys (the last one wins); run it after a merge
  lang.py missing :key: [...]
      prints the tables that lack any of the keys
"""
import re
import sys
from pathlib import Path
from xml.sax.saxutils import escape, unescape

CODES = ["EN", "ES", "FR", "GR", "ID", "JP", "KR", "MD", "PR", "RU", "SC"]
LANG_DIR = Path(__file__).resolve().parent.parent / "resources" / "lang"
PAIR = re.compile(r"<source>(.*?)</source>\s*<translation[^>]*>(.*?)</translation>", re.S)
HEAD = re.compile(r'<TS version="[^"]*" language="([^"]*)">')


def read(code):
    text = (LANG_DIR / f"velmorant_{code}.ts").read_text(encoding="utf-8")
    language = HEAD.search(text).group(1)
    entries = {}
    for source, translation in PAIR.findall(text):
        entries[unescape(source)] = unescape(translation)
    return language, entries


def write(code, language, entries):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
           f'<TS version="2.1" language="{language}">', "<context>", "    <name>Velmorant</name>"]
    for key in sorted(entries):
        out += ["    <message>", f"        <source>{escape(key)}</source>",
                f"        <translation>{escape(entries[key])}</translation>", "    </message>"]
    out += ["</context>", "</TS>", ""]
    (LANG_DIR / f"velmorant_{code}.ts").write_text("\n".join(out), encoding="utf-8")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if argv[1] == "normalize":
        for code in CODES:
            write(code, *read(code))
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
