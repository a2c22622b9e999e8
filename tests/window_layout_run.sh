#!/usr/bin/env bash
# The window as it looks on a desktop with a window manager, at the standard
# settings, with 125 % and 150 % text and on a display scaled 2 x: the banner
# reaches its right edge, the room below the group box is the standard
# window's scaled, and the window offers its icon at the sizes a scaled
# title bar and task switcher ask for.
#
#   tests/window_layout_run.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: window_layout_run.sh BUILD_DIR}" && pwd)
program=${KV25_PROGRAM:-$build/kv25time}
title="KV25时间设置工具"

fail() { echo "window layout: $*" >&2; exit 1; }
pass() { echo "  ok: $*"; }
# shellcheck source=support/headless.sh
. "$(dirname "$0")/support/headless.sh"
start_work_dir
export LC_ALL=C.UTF-8 ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

start_virtual_display "$work" 1600x1200x24
mkdir -p "$work/run"

# The client area's place on the screen and size, as X itself says, and a
# screenshot.
read_client() {
    local info
    info=$(xwininfo -id "$window") || return 1
    client=($(awk -F: '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ { print $2 }' <<<"$info"))
    import -window root "$shot"
}

gap96=""
# "NAME SCALE [SETTING]": SETTING is the environment the program runs in.
for run in "standard 1" "text_125 1.25 GDK_DPI_SCALE=1.25" \
           "text_150 1.5 GDK_DPI_SCALE=1.5" "display_200 2 GDK_SCALE=2"; do
    read -r name scale setting <<<"$run"
    echo "$name:"
    (cd "$work/run" && exec env ${setting:+"$setting"} "$program") >"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
        fail "$name: no window within 20 s: $(why_no_window "$pid" "$work/program.log")"
    shot="$work/$name.png"
    wait_until 10 'read_client && banner_reaches_right_edge "$shot" "${client[0]}" "${client[1]}" "${client[2]}" "$scale"' ||
        fail "$name: the window's top right corner, in a ${client[2]} x ${client[3]} window, is not the banner"
    pass "the banner reaches the right edge of the ${client[2]} x ${client[3]} client area"

    gap=$(gap_below_group_box "$shot" "${client[@]}" "$scale")
    if [ -z "$gap96" ]; then
        gap96=$gap
    else
        expect_scaled_gap "$name" "$gap" "$gap96" "$scale"
    fi
    pass "$gap px below the group box"

    if [ "$name" = standard ]; then
        sizes=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
            tr -dc '0-9x\n' | sort -n | paste -sd ' ')
        [ "$sizes" = "16x16 24x24 32x32 48x48 64x64" ] ||
            fail "the window's icon comes in ${sizes:-no sizes}, not 16 to 64 pixels"
        pass "icon at $sizes"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
