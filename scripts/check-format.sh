#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format; prints the files that do.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run -Werror "${files[@]}" 2>"$report"; then
    grep -o '^[^:]*:' "$report" | sort -u | sed 's/:$//; s/^/not formatted: /'
    echo "Run: clang-format -i <file> (or git ls-files '*.cpp' '*.h' | xargs clang-format -i)"
    exit 1
fi
echo "formatting: all ${#files[@]} files match .clang-format"
