# More steps of the real-window chat run (chat_window.sh), in functions over the script's own
# helpers and variables (click, type_text, shot, focus, say, $wa, $wb, $shots, $failure_shot):
#   - chat_steps_five_lines: A sends a text of five lines (Shift+Enter between them); the crop of
#     B's new bubble shows five rows of text;
#   - chat_steps_switch_away: B goes to another screen of the main window, A writes, B comes back:
#     B's open conversation shows A's message, and A's bubble gets the read mark;
#   - chat_steps_cancel_file: A sends a large file and cancels it from the progress overlay (Return on
#     its focused Cancel button) while it goes; both sides then agree: the file shows on neither
#     side, or, when the cancel came after the service had the whole file, on both;
#   - chat_steps_sign_off_and_on: A signs off ("Close session"), the program relaunches itself, A's
#     run command follows it, A logs in again by e-mail address and gets B's next message in the
#     conversation with B (uses $pa, $run_a and the account's $email_a and $password_a).
# Sourced by chat_window.sh right after xregister.sh:
#   source "$(dirname "${BASH_SOURCE[0]}")/chat_window_steps.sh"
# and both called at the end, after the check of the saved files and before the closing echo (the
# file steps click fixed positions that new bubbles above would move):
#   chat_steps_cancel_file
#   chat_steps_five_lines
#   chat_steps_switch_away
#   chat_steps_sign_off_and_on
# Their own positions are found by scanning, so they hold whatever the bubbles above measure.

received_fill='srgb(246,246,246)'
read_blue='srgb(30,136,229)|srgb(31,136,229)'
# A column inside the left padding of B's received bubbles (the text starts further right).
received_x=276
# The band of columns of the status marks of A's own bubbles: at x 914 while the conversation fits,
# some 12 to the left once the list's scroll bar shows.
mark_x=898
mark_width=22

# runs_in_column W X COLOURS: "first last" (y) of each run of pixels of one of COLOURS (texts of
# `import ... txt:`, e.g. srgb(1,2,3), separated by |) down column X of window W.
runs_in_column() {
    # An optional WIDTH takes a band of columns from X on: a row counts where any of them holds the
    # colour (the sent bubbles move left by the list's scroll bar once the conversation overflows).
    import -window "$1" -crop "${4:-1}"x2000+"$2"+0 -depth 8 txt:- 2>/dev/null | awk -v colours="$3" '
        BEGIN { n = split(colours, colour, "|") }
        NR > 1 {
            split($1, at, /[,:]/)
            y = at[2]
            for (i = 1; i <= n; i++) if (index($0, colour[i]) > 0) hit[y] = 1
            if (y > maxy) maxy = y
        }
        END {
            for (y = 0; y <= maxy; y++) {
                if ((y in hit) && !inrun) { first = y; inrun = 1 }
                if (!(y in hit) && inrun) { print first, y - 1; inrun = 0 }
            }
            if (inrun) print first, maxy
        }'
}

# wait_more_runs W X COLOUR BEFORE WHAT [WIDTH]: waits until column X of W (or the band of WIDTH
# columns from X) has more than BEFORE runs.
wait_more_runs() {
    local n=0
    for _ in $(seq 1 100); do
        n=$(runs_in_column "$1" "$2" "$3" "${6:-1}" | wc -l)
        ((n > $4)) && return 0
        sleep 0.2
    done
    echo "$5 (runs of $3 in column $2: $n, before: $4)" >&2
    [[ -z "${failure_shot:-}" ]] || import -window "$1" "$failure_shot" || true
    return 1
}

# text_rows PNG: the number of bands of rows holding dark (text) pixels; the grey time and the
# light fill stay out.
text_rows() {
    convert "$1" -depth 8 txt:- | awk '
        NR > 1 {
            split($1, at, /[,:]/)
            y = at[2]
            s = $0
            sub(/^[^(]*\(/, "", s)
            split(s, c, /[,)]/)
            if (c[1] + c[2] + c[3] < 150) dark[y] = 1
            if (y > maxy) maxy = y
        }
        END {
            for (y = 0; y <= maxy; y++) {
                if ((y in dark) && !inband) { bands++; inband = 1 }
                if (!(y in dark)) inband = 0
            }
            print bands + 0
        }'
}

chat_steps_cancel_file() {
    local fill='srgb(246,138,138)' before_a before_b after_a after_b up=0
    # The file bubbles on each side: runs of their fill down a column of the window, raised first
    # (the windows overlap, and a capture takes what is on top). The column runs through the
    # bubbles' padding (a sent bubble's right edge, a received one's left edge): one through the
    # names and ticks is cut by their glyphs into two or three runs a bubble.
    file_bubbles() {
        focus "$1"
        runs_in_column "$1" "$2" "$fill" | wc -l
    }
    head -c $((160 << 20)) /dev/urandom >"$files/film.raw"
    before_a=$(file_bubbles "$wa" 925)
    before_b=$(file_bubbles "$wb" 275)
    send_file film.raw dialog_open_film
    # The overlay covers the conversation while the file goes; its Cancel button has the focus.
    focus "$wa"
    for _ in $(seq 1 50); do
        chat_keys_column_has "$wa" 600 500 1 'srgb(234,239,247)' || { up=1; break; }
        sleep 0.1
    done
    ((up)) && shot "$wa" 12_a_sending_film
    xdotool key Return
    wait_pixel "$wa" 600 500 "$area" "the progress overlay stayed after the cancel"
    # Time for the file to reach B had it gone: B polls every second. A look for what must not come,
    # so a pause and not a wait.
    sleep 4
    after_a=$(file_bubbles "$wa" 925)
    after_b=$(file_bubbles "$wb" 275)
    shot "$wa" 13_a_cancelled
    shot "$wb" 14_b_after_cancel
    if ((after_a == before_a && after_b == before_b)); then
        echo "the cancelled file reached neither side"
    elif ((after_a == before_a + 1 && after_b == before_b + 1)); then
        echo "the cancel came after the service had the file: both sides show it as sent"
    else
        echo "the sides disagree after the cancel: A's file bubbles $before_a -> $after_a," \
            "B's $before_b -> $after_b" >&2
        import -window "$wa" "$failure_shot" || true
        exit 1
    fi
    rm -f "$files/film.raw"
}

chat_steps_five_lines() {
    local before first last rows
    focus "$wb"
    before=$(runs_in_column "$wb" "$received_x" "$received_fill" | wc -l)
    focus "$wa"
    click "$wa" 600 630
    for i in 1 2 3 4 5; do
        type_text "linea $i de cinco"
        ((i < 5)) && xdotool key shift+Return
    done
    xdotool key Return
    focus "$wb"
    wait_more_runs "$wb" "$received_x" "$received_fill" "$before" "A's five-line message did not reach B's window"
    sleep 0.5  # the new bubble is laid out whole: nothing tells when its last row is drawn
    read -r first last < <(runs_in_column "$wb" "$received_x" "$received_fill" | tail -n 1)
    # The bubble from its left padding to the widest the text takes, whole height.
    import -window "$wb" -crop 480x$((last - first + 1))+$((received_x - 4))+"$first" "$shots/real_chat_12_b_five_lines.png"
    shot "$wb" 12_b_five_lines_window
    rows=$(text_rows "$shots/real_chat_12_b_five_lines.png")
    if [[ "$rows" != 5 ]]; then
        echo "B's bubble of five lines shows $rows rows of text (bubble rows $first..$last)" >&2
        [[ -z "${failure_shot:-}" ]] || import -window "$wb" "$failure_shot" || true
        return 1
    fi
}

chat_steps_switch_away() {
    local received_before marks_before
    focus "$wb"
    received_before=$(runs_in_column "$wb" "$received_x" "$received_fill" | wc -l)
    focus "$wa"
    marks_before=$(runs_in_column "$wa" "$mark_x" "$read_blue" "$mark_width" | wc -l)
    # B leaves for the encrypt screen (the first option of the left menu); the conversation stays
    # B's open one.
    focus "$wb"
    click "$wb" 40 176
    wait_pixel "$wb" 40 176 'srgb\(1,60,166\)' "B's encrypt screen did not open" || return 1
    shot "$wb" 13_b_elsewhere
    say "$wa" "Bruno, te escribo mientras no miras."
    # Delivered while B looks elsewhere, and not read: a look for a mark that must not come, so a
    # pause (B polls every second) and not a wait.
    sleep 3
    focus "$wa"
    if (($(runs_in_column "$wa" "$mark_x" "$read_blue" "$mark_width" | wc -l) > marks_before)); then
        echo "A's message was marked read while B was on another screen" >&2
        return 1
    fi
    # B comes back to the chat screen: the message is on the open page, and read.
    focus "$wb"
    click "$wb" 40 436
    wait_more_runs "$wb" "$received_x" "$received_fill" "$received_before" "A's message did not show when B came back"
    shot "$wb" 14_b_back
    focus "$wa"
    wait_more_runs "$wa" "$mark_x" "$read_blue" "$marks_before" "A's message was not marked read after B came back" \
        "$mark_width"
    shot "$wa" 15_a_read
}

chat_steps_sign_off_and_on() {
    local before relaunched
    focus "$wa"
    click "$wa" 900 25  # the user's name in the top bar opens the drawer
    # The drawer has slid in when its red "Close session" button reaches its left edge.
    wait_pixel "$wa" 675 217 'srgb\(179,38,30\)' "A's user drawer did not open" || return 1
    shot "$wa" 16_a_drawer
    click "$wa" 800 217  # "Close session"
    relaunched=$(relaunched_program "$pa") || return 1
    pids+=("$relaunched")
    wa=$(wait_window "$relaunched" "Velmorant") || return 1
    pa=$relaunched
    kill -0 "$run_a" 2>/dev/null || { echo "A's run command ended with the sign-off" >&2; return 1; }
    focus "$wa"
    sleep 0.8  # a window just shown may not take a click yet, and shows nothing when it does
    click "$wa" 475 316  # into the user-name edit
    type_text "$email_a"
    xdotool key Return
    sleep 0.4
    type_text "$password_a"
    click "$wa" 475 378  # log in
    wait_pixel "$wa" 40 176 'srgb\(1,60,166\)' "A is not logged in again" || return 1
    shot "$wa" 17_a_logged_in_again
    # The chat screen, the conversation with B (the first row), and B's next message in it.
    click "$wa" 40 436
    wait_pixel "$wa" 40 436 'srgb\(1,60,166\)' "A's chat screen did not open" || return 1
    sleep 0.5
    click "$wa" 500 150
    sleep 1
    before=$(runs_in_column "$wa" "$received_x" "$received_fill" | wc -l)
    say "$wb" "Ana, sigues ahi?"
    focus "$wa"
    wait_more_runs "$wa" "$received_x" "$received_fill" "$before" "B's message did not reach A after A logged in again" || return 1
    shot "$wa" 18_a_after_sign_on
    kill -0 "$run_a" 2>/dev/null || { echo "A's run command ended while A's relaunched program runs" >&2; return 1; }
}
