# Shell helpers shared by the end-to-end runs (tests/headless_run.sh,
# tests/window_layout_run.sh and tests/wine/smoke_test.sh) and the benches,
# which source this file.  Each script defines fail() and an array pids of
# processes to end at exit (start_work_dir makes it).

# Makes the script's work directory, $work, and has it removed at exit, after
# every process in pids has been ended.
#   start_work_dir
start_work_dir() {
    work=$(mktemp -d)
    pids=()
    trap end_work_dir EXIT
}
end_work_dir() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# Starts a virtual X server and points DISPLAY at it.  The server picks a
# free display number itself and says which once it accepts connections.
#   start_x_server WORK_DIR SCREEN   (SCREEN like 1024x768x24)
start_x_server() {
    local work=$1 screen=$2
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# The same with a window manager, so windows get their frame and Alt+F4
# closes them.
#   start_virtual_display WORK_DIR SCREEN
start_virtual_display() {
    start_x_server "$@"
    if command -v openbox >/dev/null 2>&1; then
        # Openbox runs its startup command once it manages the screen.
        openbox --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
        pids+=($!)
        wait_until 10 "[ -e '$work/openbox-ready' ]" ||
            fail "openbox did not start: $(cat "$work/openbox.log")"
    fi
}

# Evaluates CONDITION every tenth of a second until it holds, for SECONDS
# at most; fails (returns 1) when it never did.
#   wait_until SECONDS CONDITION
wait_until() {
    local tenths=$(($1 * 10)) condition=$2
    for _ in $(seq "$tenths"); do
        eval "$condition" && return 0
        sleep 0.1
    done
    eval "$condition"
}

# Waits until what WINDOW shows differs from now, for SECONDS (5) at most.
#   wait_for_change WINDOW [SECONDS]
wait_for_change() {
    local changing=$1 before
    before=$(import -window "$changing" rgb:- 2>/dev/null | md5sum)
    wait_until "${2:-5}" '[ "$(import -window "$changing" rgb:- 2>/dev/null | md5sum)" != "$before" ]'
}

# ZXing-C++ is the decoder of record: it reads every Code 128 code at one
# pixel per module.  Prints the text of the code in an image, or nothing.
read_zxing() { ZXingReader -format Code128 -bytes "$1" 2>/dev/null || true; }

# Fails unless TEXT is "$@%^11" and the time-setting string of a real moment
# from one second after to two seconds before PRESSED_AT, which is the last
# tick before a press at that time, on the program's clock and in its time
# zone.
#   expect_setting_code WHAT TEXT PRESSED_AT
expect_setting_code() {
    local what=$1 text=$2 pressed_at=$3
    [[ "$text" =~ ^\$@%\^11([0-9]{4})-([0-9]{2})-([0-9]{2}),([0-6])\;([0-9]{2}):([0-9]{2}):([0-9]{2})$ ]] ||
        fail "$what holds '$text', not a setting code"
    local r=("${BASH_REMATCH[@]}") moment
    moment=$(date -d "${r[1]}-${r[2]}-${r[3]} ${r[5]}:${r[6]}:${r[7]}" +%s) ||
        fail "$what: '$text' is no real moment"
    [ "$(date -d "@$moment" +%w)" = "${r[4]}" ] || fail "$what: wrong weekday in '$text'"
    local age=$((pressed_at - moment))
    [ "$age" -ge -1 ] && [ "$age" -le 2 ] ||
        fail "$what: '$text' is ${age}s away from the time generate was pressed"
}

# Why a program's window is not there: whether it still runs, what windows
# the display shows instead, and what it printed.
#   why_no_window PID LOG
why_no_window() {
    local pid=$1 log=$2 state names
    if kill -0 "$pid" 2>/dev/null; then
        state="the program is still running"
    else
        wait "$pid" 2>/dev/null && state="the program exited" ||
            state="the program exited with status $?"
    fi
    names=$(xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | sort -u |
        paste -sd ',' || true)
    echo "$state; windows shown: ${names:-none}; its output: $(tail -n 20 "$log" 2>/dev/null || true)"
}

# The window's layout as a user sees it, measured on a screenshot of its
# client area at display scale SCALE (1, 1.25, 2, ...): where the standard
# window has pixels X, the scaled one has X * SCALE.
#   scaled_px SCALE PIXELS
scaled_px() { awk -v s="$1" -v p="$2" 'BEGIN { printf "%d\n", p * s + 0.5 }'; }

# Whether the banner reaches the right edge: the client area's last column,
# a few rows down, is the banner's blue and not the window's background.
#   banner_reaches_right_edge SHOT CLIENT_X CLIENT_Y CLIENT_W SCALE
banner_reaches_right_edge() {
    local rgb
    rgb=$(convert "$1" -crop "1x1+$(($2 + $4 - 1))+$(($3 + $(scaled_px "$5" 5)))" +repage \
        -depth 8 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:-) || return 1
    read -r r _ b <<<"$rgb"
    [ "$b" -gt $((r + 60)) ]
}

# How many rows of background lie below the group box: up from the client
# area's bottom, along a column inside the box's right side, until the
# colour changes at the box's frame.
#   gap_below_group_box SHOT CLIENT_X CLIENT_Y CLIENT_W CLIENT_H SCALE
gap_below_group_box() {
    local x=$(($2 + $4 - $(scaled_px "$6" 10)))
    convert "$1" -crop "1x$5+$x+$3" +repage -depth 8 txt:- | tail -n +2 |
        awk '{ colour[NR] = $3 } END {
                 for (row = NR; row > 0 && colour[row] == colour[NR]; row--) {}
                 print NR - row }'
}

# Fails unless GAP, at display scale SCALE, is the standard window's GAP96
# scaled, give or take the few pixels (four at the standard scale) by which
# the toolkit's controls grow less or more than the scale.
#   expect_scaled_gap WHAT GAP GAP96 SCALE
expect_scaled_gap() {
    local expected slack
    expected=$(scaled_px "$4" "$3")
    slack=$(scaled_px "$4" 4)
    [ "$2" -ge $((expected - slack)) ] && [ "$2" -le $((expected + slack)) ] ||
        fail "$1: $2 px of empty window below the group box, not about $expected (${3} px at the standard scale, times $4)"
}
