#!/usr/bin/env bash
# Runs kv25time on a virtual display, presses generate the way a user would
# (Space on the focused button), saves a screenshot and decodes the setting
# code from it, then closes the window.
#
#   tests/headless_run.sh BUILD_DIR          show the job: print what was decoded
#   tests/headless_run.sh BUILD_DIR --check  also fail unless the code on the
#                                            screen and in S.bmp is "$@%^11"
#                                            followed by the current time
set -euo pipefail

build=$(cd "${1:?usage: headless_run.sh BUILD_DIR [--check]}" && pwd)
check=${2:-}
program="$build/kv25time"
shot="$build/kv25time-screenshot.png"
zxing_decode="$build/tests/decode_with_zxing"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "headless run: $*" >&2; exit 1; }

# For a sanitizer build: fontconfig and GTK keep caches for the life of the
# process, which LeakSanitizer would report as ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The X server picks a free display number itself and says which once it
# accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# A window manager, so the window has its frame and Alt+F4 closes it.
if command -v openbox >/dev/null 2>&1; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.5
fi

# The program takes no options: the check also shows that it ignores them,
# even a request for help, and opens its window as without them.
args=()
[ "$check" = "--check" ] && args=(--help --no-such-option)
# The program writes S.bmp into its current directory.
(cd "$work" && exec "$program" "${args[@]}") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=$(timeout 15 xdotool search --sync --onlyvisible --class kv25time | head -n 1) ||
    fail "the window did not open: $(cat "$work/program.log")"
# Keys go through the X server as typed ones would, to the focused button.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

visible_windows() { xdotool search --onlyvisible --class kv25time 2>/dev/null | wc -l; }

# The first tick fills the time field about a second after start; a press
# before it gets the format error box instead of a code.  A slow machine (or
# a sanitizer build) may tick late, so a box is dismissed and the press made
# again, and the screen is read until the code shows.
decoded=""
for attempt in 1 2 3; do
    sleep 1.5
    pressed_at=$(date +%s)
    xdotool key space
    for _ in $(seq 10); do
        sleep 0.5
        if [ "$(visible_windows)" -gt 1 ]; then
            echo "Attempt $attempt: a notice box opened; dismissing it."
            xdotool key Return
            sleep 0.5
            break
        fi
        import -window "$window" "$shot"
        decoded=$(zbarimg --raw -q --nodbus "$shot" 2>/dev/null | head -n 1 || true)
        [ -n "$decoded" ] && break 2
    done
done
echo "Screenshot: $shot"
if [ -n "$decoded" ]; then
    echo "Setting code on the screen: $decoded"
else
    echo "No setting code could be read from the screen."
fi

# Through the X server (not sent to the window), so the window manager
# sees it.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+F4
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "the window did not close"
fi
wait "$program_pid" || fail "the program exited with an error: $(cat "$work/program.log")"

[ "$check" = "--check" ] || exit 0

# The code is "$@%^11" and a time-setting string of the last tick before the
# press, so at most about a second older than the press.
expect_setting_code() {
    local what=$1 text=$2
    [[ "$text" =~ ^\$@%\^11([0-9]{4})-([0-9]{2})-([0-9]{2}),([0-6])\;([0-9]{2}):([0-9]{2}):([0-9]{2})$ ]] ||
        fail "$what holds '$text', not a setting code"
    local r=("${BASH_REMATCH[@]}")
    local moment
    moment=$(date -d "${r[1]}-${r[2]}-${r[3]} ${r[5]}:${r[6]}:${r[7]}" +%s) ||
        fail "$what: '$text' is no real moment"
    [ "$(date -d "@$moment" +%w)" = "${r[4]}" ] || fail "$what: wrong weekday in '$text'"
    local age=$((pressed_at - moment))
    [ "$age" -ge -1 ] && [ "$age" -le 2 ] ||
        fail "$what: '$text' is ${age}s away from the time generate was pressed"
}

expect_setting_code "the screenshot (zbar)" "$decoded"
expect_setting_code "the screenshot (ZXing)" "$("$zxing_decode" "$shot" | head -n 1)"
[ -f "$work/S.bmp" ] || fail "no S.bmp was written"
from_file=$(zbarimg --raw -q --nodbus "$work/S.bmp" 2>/dev/null | head -n 1 || true)
[ "$from_file" = "$decoded" ] || fail "S.bmp holds '$from_file', the screen '$decoded'"
[ "$("$zxing_decode" "$work/S.bmp" | head -n 1)" = "$decoded" ] ||
    fail "ZXing reads S.bmp differently"
echo "End to end: the screen and S.bmp carry the same current setting code."
