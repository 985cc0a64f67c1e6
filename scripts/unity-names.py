#!/usr/bin/env python3
"""Checks a build whose targets merge their files (CMake's unity sources, the sanitizer build).

Merged, the files of one unit share one anonymous namespace. A helper that one file keeps to itself
(in its anonymous namespace, or static) can then quietly take the place of another file's function of
the same name, one it reaches through a using-directive or a fixture header: that file's test or code
runs something else than in the file-by-file build, and passes or fails for the wrong reason. Two
helpers of one name and signature stop the compiler; this finds the quiet case: a name kept to one
file of a unit and used, not defined, by another file of the same unit.

    python3 scripts/unity-names.py BUILD_DIR     exit 1 and one line per name when any is found
"""
import pathlib
import re
import sys

# Names the check finds that were read and are sound: each file's own use resolves to what it means.
VETTED = {
    # a type alias of the same class in each file, and the class's own members in the other files
    ("cipher/ZarnithstaticShuffle.cpp", "Engine"),
    ("cipher/ZarnithstaticShuffle.cpp", "WalkerState"),
    ("cipher/ZarnithstaticPasses.cpp", "Engine"),
    # member functions of a class of one file; the other files call their own classes' members
    ("cipher/ZarnithstaticShuffle.cpp", "Take"),
    ("cipher/ZarnithstaticShuffle.cpp", "Wait"),
    ("localservice/HttpsServer.cpp", "Start"),
    # a function of one file, a type of the same name (another namespace's) in the other
    ("protect/ui/Uframevirtualunits_files.cpp", "Outcome"),
    ("ui/ProgressOverlay.cpp", "Bar"),
}

KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "static_assert", "TEST",
            "TEST_F", "TEST_P", "operator", "bool", "int", "void", "auto", "const", "char"}


def blank(text):
    """text with comments and string and character literals blanked (line breaks kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        raw = re.match(r'R"([^(]*)\(', text[i:i + 20]) if c == "R" and (i == 0 or not (
            text[i - 1].isalnum() or text[i - 1] == "_")) else None
        if raw:
            end = ")" + raw.group(1) + '"'
            j = text.find(end, i)
            j = n if j < 0 else j + len(end)
            out.append('""' + re.sub(r"[^\n]", "", text[i:j]))
            i = j
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def top_level(body):
    """body with everything inside its braces blanked."""
    out, depth = [], 0
    for ch in body:
        if ch == "{":
            depth += 1
            out.append(ch if depth == 1 else " ")
        elif ch == "}":
            depth -= 1
            out.append(ch if depth == 0 else " ")
        else:
            out.append(ch if depth == 0 or ch == "\n" else " ")
    return "".join(out)


def local_names(code):
    """Names a file keeps to itself: the top level of its anonymous namespaces, and static functions."""
    names = set()
    for m in re.finditer(r"\bnamespace\s*\{", code):
        depth, j = 1, m.end()
        while j < len(code) and depth:
            depth += {"{": 1, "}": -1}.get(code[j], 0)
            j += 1
        t = top_level(code[m.end():j - 1])
        for f in re.finditer(r"(?:^|[;}])\s*(?:template\s*<[^;{]*>\s*)?(?:\[\[[^\]]*\]\]\s*)?"
                             r"[A-Za-z_][\w:<>,\s*&]*?\b([A-Za-z_]\w*)\s*\(", t):
            names.add(f.group(1))
        for f in re.finditer(r"\b(?:class|struct|enum(?:\s+class)?)\s+([A-Za-z_]\w*)\s*[:{;]", t):
            names.add(f.group(1))
        for f in re.finditer(r"\busing\s+([A-Za-z_]\w*)\s*=", t):
            names.add(f.group(1))
        for f in re.finditer(r"(?:^|;)\s*(?:static\s+)?(?:inline\s+)?(?:constexpr\s+|const\s+)+"
                             r"[\w:<>,\s*&]*?\b([A-Za-z_]\w*)\s*(?:=|\{|\[)", t):
            names.add(f.group(1))
    for f in re.finditer(r"(?m)^static\s+[\w:<>,\s*&]*?\b([A-Za-z_]\w*)\s*\(", code):
        names.add(f.group(1))
    return names - KEYWORDS


def defines(code, name):
    """True when code declares name itself (so its own declaration is the one it reaches)."""
    n = re.escape(name)
    return bool(re.search(r"\b(?:struct|class|enum(?:\s+class)?|using)\s+" + n + r"\b", code)
                or re.search(r"(?<![\w.:>])" + n + r"\s*\([^;{]*\)\s*(?:const\s*)?(?:override\s*)?\{", code)
                or re.search(r"[\w>&*]\s+" + n + r"\s*(?:=|\{|\[|;)", code))


def main(build, source):
    found = []
    for unity in sorted(pathlib.Path(build).rglob("Unity/unity_*.cxx")):
        files = re.findall(r'#include "([^"]+)"', unity.read_text())
        code = {f: blank(pathlib.Path(f).read_text(errors="replace")) for f in files}
        used = {f: {m.group(1) for m in re.finditer(r"(?<![\w.:>])([A-Za-z_]\w*)", c)} for f, c in code.items()}
        for f in files:
            rel = str(pathlib.Path(f).resolve().relative_to(source))
            for name in sorted(local_names(code[f])):
                if (rel, name) in VETTED:
                    continue
                users = [str(pathlib.Path(g).resolve().relative_to(source)) for g in files
                         if g != f and name in used[g] and not defines(code[g], name)]
                if users:
                    found.append(f"{name}: kept to {rel}, used by {', '.join(users)} (merged in {unity.name} "
                                 f"of {unity.parent.parent.name})")
    for line in found:
        print(line)
    if found:
        print("Merged files reach each other's file-local names: give the helper a name of its own, or "
              "share one helper from a header.", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], pathlib.Path(__file__).resolve().parent.parent))
