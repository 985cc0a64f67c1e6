#!/usr/bin/env bash
# The virtual-units screen in a real window on a virtual display, driven with real mouse and keyboard
# input: a unit is created with a password through the wizard, filled with a folder through the folder
# chooser, closed, opened again with its password, and the folder is extracted through the item menu;
# the extracted folder must be byte-identical. With a desktop launcher that fails, a file of the unit
# opened through the item menu is not shown, and the window says so. Screenshots go to <build>/screenshots/real_vunits_*.png.
#   vunits_window.sh <vunits_window program> <screenshots folder>
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../support/xwindow.sh"
xwindow_setup vunits
fail() {
    echo "$1" >&2
    tail -n 20 "$work/program.log" >&2 2>/dev/null || true
    import -window root "$shots/real_vunits_failure.png" 2>/dev/null || true
    exit 1
}

# The folder to keep: nested folders, an empty file, a larger binary file.
src=$work/Holiday
mkdir -p "$src/day one/photos" "$src/day two"
printf 'sea and sun\n' >"$src/notes.txt"
: >"$src/day two/empty.txt"
head -c 3000000 /dev/urandom >"$src/day one/photos/beach.raw"
head -c 70000 /dev/urandom >"$src/day two/map.bin"
out=$work/restored
mkdir -p "$out" "$work/bin"
# A desktop launcher that fails, first on the program's PATH.
printf '#!/bin/sh\necho "$1" >> "%s"\nexit 1\n' "$work/launched" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

positions=$work/positions.txt
PATH="$work/bin:$PATH" "$program" "$work/docs" "$positions" >"$work/out.txt" 2>"$work/program.log" &
app=$!
pids+=("$app")

# Where a named control is on the screen ("x y"), waiting for it to be shown.
at() {
    local name=$1 xy
    for _ in $(seq 1 200); do
        kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for $name"
        xy=$(awk -v n="$name" '$1 == n { print $2, $3; exit }' "$positions" 2>/dev/null || true)
        [[ -n "$xy" ]] && { echo "$xy"; return 0; }
        sleep 0.1
    done
    fail "$name was never shown"
}
gone() {
    for _ in $(seq 1 600); do
        awk -v n="$1" '$1 == n { found = 1 } END { exit !found }' "$positions" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "$1 stayed on screen"
}
click() {
    local xy
    xy=$(at "$1")
    # shellcheck disable=SC2086
    xdotool mousemove $xy click "${2:-1}"
    sleep 0.3
}
type_text() {
    xdotool type --delay 20 "$1"
    sleep 0.2
}
# A file dialog: the path typed into its name field, then Enter (twice where a completion list takes
# the first) until the dialog has gone.
answer_dialog() {
    local title=$1 path=$2 w="" known
    for _ in $(seq 1 100); do
        w=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
        [[ -n "$w" ]] && break
        sleep 0.1
    done
    [[ -n "$w" ]] || fail "no dialog \"$title\""
    known=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true)
    wait_focus "$w" || fail "the dialog \"$title\" did not get the keyboard"
    xdotool key ctrl+a
    type_text "$path"
    sleep 0.3  # the typed path's completion list, when one comes, opens as the typing ends
    confirm_file_dialog "$app" "$w" "$known" xdotool key || fail "the dialog \"$title\" did not take $path"
}
shot() { sleep 0.4; import -window root "$shots/real_vunits_$1.png"; }

at btnAddVU >/dev/null
shot list_empty

# The wizard: name, location, dynamic storage, double encryption with a password.
click btnAddVU
click btnSiguiente
click txtNombreUnidad
type_text "Real unit"
click btnGuardarUnidad
answer_dialog "Save new virtual drive as ..." "$work/real.kxvu"
at lblPartSize >/dev/null
shot wizard_data
click btnSiguiente
click rbCifradoDoblePaso
click txtPass
type_text "Real-pass1"
click txtRepeatPass
type_text "Real-pass1"
shot wizard_security
click btnSiguiente
at Label8 >/dev/null
shot wizard_done
click btnSiguiente
gone Label8
[[ -s "$work/real.kxvu" ]] || fail "no unit file was made"

# Open it with its password and fill it with the folder.
click lstUnidades:0
click PasswordEdit
type_text "Real-pass1"
shot password
click OkButton
at btnAbrirDirectorio >/dev/null
click btnAbrirDirectorio
answer_dialog "Browse by folders" "$src"
at viewer:0 >/dev/null
gone rctProgress
shot filled

# Closed, opened again, the folder extracted through the item menu.
click btnBack
click lstUnidades:0
click PasswordEdit
type_text "Real-pass1"
click OkButton
click viewer:0
click viewer:0 3
at rctExtract >/dev/null
shot item_menu
click rctExtract
answer_dialog "Browse by folders" "$out"
sleep 0.5
gone rctProgress
shot extracted

diff -r "$src" "$out/Holiday" || fail "the extracted folder differs from the one put in"
# The extraction ends with how many files went where, as every job does.
wait_line "$work/out.txt" '^shown: Successful extraction' ||
    fail "no message at the end of the extraction: $(cat "$work/out.txt")"
grep -q '^shown: Successful extraction Outputs written: 4, in ' "$work/out.txt" ||
    fail "the extraction's message does not say how many files went where: $(cat "$work/out.txt")"
click btnCloseOwnMessage
gone btnCloseOwnMessage

# "Open" on a file of the unit, with a launcher that fails: the window says what could not be opened.
click viewer:0 3
at rctOpen >/dev/null
click rctOpen
at viewer@notes.txt >/dev/null
click viewer@notes.txt 3
at rctOpen >/dev/null
click rctOpen
wait_line "$work/out.txt" '^shown: This could not be opened' || true
shot open_failed
grep -q '^shown: This could not be opened.*notes.txt' "$work/out.txt" ||
    fail "no message for the file the launcher could not open: $(cat "$work/out.txt")"
grep -q 'notes.txt' "$work/launched" || fail "the launcher was not asked for the file"
click btnCloseOwnMessage
gone btnCloseOwnMessage
echo "virtual-units real window scenario passed"
