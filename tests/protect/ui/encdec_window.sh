#!/usr/bin/env bash
# The program as it starts, on the encrypt/decrypt screen, in a real window on a virtual display,
# driven with real mouse and keyboard input through the X server:
#   1. "Open folders" and the folder chooser add a folder of files; "Create unique file" is switched
#      on in the settings; "Code" asks where to save and writes one ".kxf" file;
#   2. "Decipher", "Open files" with that ".kxf", and "Decipher" again ask for a folder and unpack it;
#      the unpacked folder is byte-identical to the original;
#   3. the same folder encrypted file by file into a chosen folder, and that folder's tree decrypted
#      into another chosen folder, comes back as the same tree; decrypted again into a folder that
#      holds the user's own file of an output's name, it leaves that file untouched; encrypted into a
#      folder that holds the user's own ".kxp" of an output's name, it leaves that file untouched too;
#   4. with a desktop launcher that fails, the FAQ page from the user's drawer is not opened and the
#      window says so.
# Screenshots go to <build>/screenshots/real_encdec_*.png.
set -euo pipefail
harness=$1
shots=$2
mkdir -p "$shots"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../support/xwindow.sh"
xwindow_setup encdec-window

# The folder to protect: nested folders, an empty one, binary and text files.
src=$work/data/Album
mkdir -p "$src/trip/day 1" "$src/empty" "$work/docs" "$work/restored" "$work/enc" "$work/tree" "$work/bin"
head -c 300000 /dev/urandom >"$src/photo.raw"
head -c 70001 /dev/urandom >"$src/trip/day 1/clip.bin"
printf 'notes\nmore notes\n' >"$src/trip/notes.txt"
: >"$src/trip/zero.txt"
packed=$work/data/Album.kxf
# A desktop launcher that fails, first on the program's PATH.
printf '#!/bin/sh\necho "$1" >> "%s"\nexit 1\n' "$work/launched" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

positions=$work/positions.txt
PATH="$work/bin:$PATH" "$harness" "$work/docs" "$positions" >"$work/out.txt" 2>"$work/err.txt" &
harness_pid=$!
pids+=("$harness_pid")
wait_line "$work/out.txt" '^ready$' || { echo "the window did not start" >&2; cat "$work/err.txt" >&2; exit 1; }
# Where a named control is in the window ("x y"), waiting for it to be shown.
pos() {
    local xy
    for _ in $(seq 1 100); do
        xy=$(awk -v n="$1" '$1 == n { print $2, $3; exit }' "$positions" 2>/dev/null || true)
        [[ -n "$xy" ]] && { echo "$xy"; return 0; }
        sleep 0.1
    done
}

window=""
for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --pid "$harness_pid" 2>/dev/null || true); do
        [[ "$(xdotool getwindowname "$w")" == "Velmorant" ]] && window=$w
    done
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "no main window" >&2; exit 1; }
sleep 0.5

click() {
    local xy
    xy=$(pos "$1")
    [[ -n "$xy" ]] || { echo "no position for $1" >&2; exit 1; }
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $xy click 1
    sleep 0.4
}
# Types a path into the file dialog that has just opened (the process's other visible window) and
# confirms it.
answer_dialog() {
    local dialog="" w known
    for _ in $(seq 1 100); do
        for w in $(xdotool search --onlyvisible --pid "$harness_pid" 2>/dev/null || true); do
            [[ "$w" != "$window" ]] && dialog=$w
        done
        [[ -n "$dialog" ]] && break
        sleep 0.1
    done
    [[ -n "$dialog" ]] || { echo "no dialog for $1" >&2; exit 1; }
    known=$(xdotool search --onlyvisible --pid "$harness_pid" 2>/dev/null || true)
    wait_focus "$dialog" || exit 1
    xdotool key ctrl+a
    xdotool type --delay 5 "$1"
    sleep 0.5  # the typed path's completion list, when one comes, opens as the typing ends
    import -window "$dialog" "$shots/real_encdec_dialog.png"
    confirm_file_dialog "$harness_pid" "$dialog" "$known" xdotool key || { echo "for $1" >&2; exit 1; }
}
# Waits until the window shows the job's message, which must start with $2, and then checks that
# the job's output $1 exists. The job's message is the first one shown after the last one closed
# (every step closes its message): an earlier message of the same text must not pass for it, or a
# step whose click went astray would go on to the next one with nothing done.
wait_message() {
    local closed shown=""
    closed=$(grep -c '^message: ' "$work/out.txt" || true)
    for _ in $(seq 1 900); do
        shown=$(grep '^shown: ' "$work/out.txt" | tail -n +$((closed + 1)) | head -n 1 || true)
        [[ -n "$shown" ]] && break
        sleep 0.1
    done
    if [[ "$shown" != "shown: $2"* || ! -e "$1" ]]; then
        echo "expected the message \"$2\" and $1; shown: ${shown:-nothing}" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
    sleep 1  # the message slides in over its button's place; nothing tells when it is still
}

# Closes the message shown with its button and waits until the harness has printed it as closed
# ("message: <text>"); a loaded machine can take well over the click's pause to handle it. With $1,
# the closed message must start with that text.
close_message() {
    local before closed=""
    before=$(grep -c '^message: ' "$work/out.txt" || true)
    click btnCloseOwnMessage
    for _ in $(seq 1 600); do
        closed=$(grep '^message: ' "$work/out.txt" | tail -n +$((before + 1)) | head -n 1 || true)
        [[ -n "$closed" ]] && break
        sleep 0.1
    done
    if [[ -z "$closed" || "$closed" != "message: ${1:-}"* ]]; then
        echo "the message ${1:+\"$1\" }was not closed" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
}

# 1. Encrypt the folder into one file.
click rctOptionEncrypt
click btnAbrirDirectorio
answer_dialog "$src"
click btnEncSettings
click swArchivoUnico
import -window "$window" "$shots/real_encdec_options.png"
click btnCloseSettings
import -window "$window" "$shots/real_encdec_selection.png"
click btnOperar
answer_dialog "$packed"
wait_message "$packed" "Successful encryption"
import -window "$window" "$shots/real_encdec_encrypted.png"
close_message "Successful encryption"
[[ -s "$packed" ]] || { echo "no packed file" >&2; exit 1; }

# 2. Decrypt it into another folder.
click rctOptionDecrypt
click btnAbrirArchivos
answer_dialog "$packed"
click btnOperar
answer_dialog "$work/restored"
wait_message "$work/restored/Album" "Successfully decrypted"
import -window "$window" "$shots/real_encdec_decrypted.png"
close_message "Successfully decrypted"

diff -r "$src" "$work/restored/Album" || { echo "the unpacked folder differs" >&2; exit 1; }

# 3. File by file into a chosen folder, and that tree back into another chosen folder.
click rctOptionEncrypt
click btnAbrirDirectorio
answer_dialog "$src"
click btnEncSettings
click swArchivoUnico
click rbCarpetaEspecifica
click btnSelFolder
answer_dialog "$work/enc"
import -window "$window" "$shots/real_encdec_tree_options.png"
click btnCloseSettings
click btnOperar
wait_message "$work/enc/Album/photo.raw.kxp" "Successful encryption"
close_message
[[ -s "$work/enc/Album/trip/day 1/clip.bin.kxp" ]] || { echo "the encrypted tree is not mirrored" >&2; exit 1; }
click rctOptionDecrypt
click btnAbrirDirectorio
answer_dialog "$work/enc/Album"
click btnEncSettings
click btnSelFolder
answer_dialog "$work/tree"
click btnCloseSettings
click btnOperar
wait_message "$work/tree/Album/trip/day 1/clip.bin" "Successfully decrypted"
import -window "$window" "$shots/real_encdec_tree_decrypted.png"
close_message "Successfully decrypted"
diff -r "$src" "$work/tree/Album" || { echo "the decrypted tree differs" >&2; exit 1; }

# 3b. The tree decrypted again into a folder that already holds the user's own file of an output's
# name: the user's file is untouched, the output takes the next free name, and the message says so.
mkdir -p "$work/again/Album/trip"
printf 'USER EDITED CONTENT\n' >"$work/again/Album/trip/notes.txt"
click rctOptionDecrypt
click btnAbrirDirectorio
answer_dialog "$work/enc/Album"
click btnEncSettings
click btnSelFolder
answer_dialog "$work/again"
click btnCloseSettings
click btnOperar
wait_message "$work/again/Album/trip/day 1/clip.bin" "Successfully decrypted"
import -window "$window" "$shots/real_encdec_beside_users_file.png"
close_message
[[ "$(cat "$work/again/Album/trip/notes.txt")" == "USER EDITED CONTENT" ]] || { echo "the user's file was replaced" >&2; exit 1; }
cmp "$src/trip/notes.txt" "$work/again/Album/trip/notes (2).txt" || { echo "the output beside the user's file differs" >&2; exit 1; }
grep -q 'Outputs given the next free name because a file of that name was already there: 1' "$work/out.txt" || { echo "the message does not say an output was renamed" >&2; cat "$work/out.txt" >&2; exit 1; }

# 3c. The folder encrypted file by file into a folder that holds an older encrypted copy the user
# kept under an output's name: that copy is untouched, the new output takes the next free name, and
# the message says how many files were written where and which took another name.
mkdir -p "$work/kept/Album"
printf 'USER OLDER COPY\n' >"$work/kept/Album/photo.raw.kxp"
click rctOptionEncrypt
click btnAbrirDirectorio
answer_dialog "$src"
click btnEncSettings
click btnSelFolder
answer_dialog "$work/kept"
click btnCloseSettings
click btnOperar
wait_message "$work/kept/Album/trip/day 1/clip.bin.kxp" "Successful encryption"
import -window "$window" "$shots/real_encdec_beside_users_kxp.png"
close_message "Successful encryption Outputs written: 4, in "
[[ "$(cat "$work/kept/Album/photo.raw.kxp")" == "USER OLDER COPY" ]] || { echo "the user's .kxp was replaced" >&2; exit 1; }
[[ -s "$work/kept/Album/photo.raw (2).kxp" ]] || { echo "no output beside the user's .kxp" >&2; exit 1; }
grep -q '^message: Successful encryption.*Outputs given the next free name because a file of that name was already there: 1 photo.raw (2).kxp' "$work/out.txt" || { echo "the message does not name the output that took another name" >&2; cat "$work/out.txt" >&2; exit 1; }

# 4. The FAQ page with a launcher that fails: the window says what could not be opened.
click lyUser
sleep 0.6  # the drawer slides in
click lblFaqs
wait_message "$work/launched" "This could not be opened"
import -window "$window" "$shots/real_encdec_open_failed.png"
grep -q 'faq_EN.html' "$work/launched" || { echo "the launcher was not asked for the FAQ page" >&2; exit 1; }
grep -q '^shown: This could not be opened.*faq_EN.html' "$work/out.txt" || { echo "no message for the FAQ page the launcher could not open" >&2; cat "$work/out.txt" >&2; exit 1; }
close_message
echo "encrypt/decrypt real window scenario passed"
