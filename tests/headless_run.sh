#!/usr/bin/env bash
# Runs kv25time on a virtual display, presses generate the way a user would
# (Space on the focused button), saves a screenshot and decodes the setting
# code from it with ZXing-C++, then closes the window.
#
#   tests/headless_run.sh BUILD_DIR          show the job: print what was decoded
#   tests/headless_run.sh BUILD_DIR --check  also fail unless the code on the
#                                            screen and in S.bmp is "$@%^11"
#                                            followed by the current time, and
#                                            the screen shows S.bmp pixel for
#                                            pixel on whole pixels
#
# Display settings pass through to the program: GDK_DPI_SCALE=1.5 (large
# text), GDK_SCALE=2 (HiDPI, every bitmap pixel drawn 2 x 2).  So does TZ.
# KV25_FAKE_TIME="2038-07-01 12:00:00" runs the program on a clock that
# starts at that local time (Debian's faketime); the check then expects the
# time of that clock.
set -euo pipefail

build=$(cd "${1:?usage: headless_run.sh BUILD_DIR [--check]}" && pwd)
check=${2:-}
# KV25_PROGRAM runs another build of the program, an installed one say.
program=${KV25_PROGRAM:-$build/kv25time}
# The checks keep their screenshot apart from the one `make run` shows.
if [ "$check" = "--check" ]; then
    mkdir -p "$build/tests"
    shot="$build/tests/end-to-end-screenshot.png"
else
    shot="$build/kv25time-screenshot.png"
fi
find_code="$build/tests/find_code_on_screen"

fail() { echo "headless run: $*" >&2; exit 1; }
# shellcheck source=support/headless.sh
. "$(dirname "$0")/support/headless.sh"
start_work_dir

# zbar misses some codes at one pixel per module, so it may only agree with
# ZXing or say nothing.
read_zbar() { zbarimg --raw -q --nodbus "$1" 2>/dev/null | head -n 1 || true; }

# For a sanitizer build: fontconfig and GTK keep caches for the life of the
# process, which LeakSanitizer would report as ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

start_virtual_display "$work" 1024x768x24

# KV25_TEST_LOCALE=zh_CN.UTF-8 runs the program in that locale, made
# privately where the system lacks it; the toolkit's own texts follow it.
if [ -n "${KV25_TEST_LOCALE:-}" ]; then
    "$(dirname "$0")/support/make_locales.sh" "$work/locale" "$KV25_TEST_LOCALE" ||
        fail "cannot make the locale $KV25_TEST_LOCALE"
    export LOCPATH="$work/locale" LC_ALL="$KV25_TEST_LOCALE"
fi

# The program takes no options: the check also shows that it ignores them,
# even a request for help, and opens its window as without them.
args=()
[ "$check" = "--check" ] && args=(--help --no-such-option)
launcher=()
clock_shift=0
if [ -n "${KV25_FAKE_TIME:-}" ]; then
    # The fake clock runs on from its start; GLib's timers keep the real
    # monotonic clock.  faketime preloads its library, which a sanitizer
    # build must be told to accept before its own runtime.
    launcher=(env FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
              faketime -f "@$KV25_FAKE_TIME")
    clock_shift=$(($(date -d "$KV25_FAKE_TIME" +%s) - $(date +%s)))
fi
# The program writes S.bmp into its current directory.
(cd "$work" && exec "${launcher[@]}" "$program" "${args[@]}") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=$(timeout 15 xdotool search --sync --onlyvisible --class kv25time | head -n 1) ||
    fail "no window of class kv25time within 15 s: $(why_no_window "$program_pid" "$work/program.log")"
# Keys go through the X server as typed ones would, to the focused button.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

visible_windows() { xdotool search --onlyvisible --class kv25time 2>/dev/null | wc -l; }

# The keyboard alone: from the button back to the check box, three ticks
# (which leave the focus there), Space: auto-sync goes off, no code is made,
# and the field takes a typed string that generate then encodes.  Then back
# on, for the run below.
if [ "$check" = "--check" ]; then
    wait_for_change "$window" || fail "the window never changed: no tick fills the field"
    xdotool key shift+Tab
    for _ in 1 2 3; do
        wait_for_change "$window" || fail "the ticks stopped with the focus on the check box"
    done
    xdotool key space
    typed="2031-07-19,6;23:59:58"
    xdotool key --repeat 21 BackSpace
    xdotool type --delay 20 "$typed"
    [ ! -e "$work/S.bmp" ] || fail "Space on the check box made a code"
    xdotool key Tab space
    wait_until 10 'import -window "$window" "$shot" && [ "$(read_zxing "$shot")" = "\$@%^11$typed" ]' ||
        fail "after Space on the check box the typed string was not encoded: auto-sync stayed on"
    earlier="\$@%^11$typed"
    xdotool key shift+Tab shift+Tab space
    echo "Keyboard: the focus stays on the check box over three ticks; Space switches auto-sync off."
fi

# The first tick fills the time field about a second after start, and each
# tick changes the seconds; a press before the first one gets the format
# error box instead of a code.  So each press waits for the window to
# change, a box is dismissed and the press made again, and the screen is
# read until the code shows.
decoded=""
for attempt in 1 2 3 4 5; do
    wait_for_change "$window" || fail "the window never changed: no tick fills the field"
    pressed_at=$(date +%s)
    xdotool key space
    for _ in $(seq 50); do
        if [ "$(visible_windows)" -gt 1 ]; then
            echo "Attempt $attempt: a notice box opened; dismissing it."
            xdotool key Return
            wait_until 5 '[ "$(visible_windows)" -le 1 ]' || fail "the box did not close"
            continue 2
        fi
        import -window "$window" "$shot"
        decoded=$(read_zxing "$shot")
        # Until the press is handled the screen may still show the code
        # typed above.
        [ -n "$decoded" ] && [ "$decoded" != "${earlier:-}" ] && break 2
        sleep 0.1
    done
done
echo "Screenshot: $shot"
if [ -n "$decoded" ]; then
    echo "Setting code on the screen: $decoded"
else
    echo "No setting code could be read from the screen."
fi

# A press whose image cannot be saved: while its box is open, nothing on the
# whole screen may scan, the earlier code least of all.
if [ "$check" = "--check" ] && [ -n "$decoded" ]; then
    mv "$work/S.bmp" "$work/first.bmp"
    mkdir "$work/S.bmp"
    xdotool key space
    wait_until 10 '[ "$(visible_windows)" -gt 1 ]' ||
        fail "no box opened for an image that could not be saved"
    import -window root "$work/failure.png"
    # The box's button, read off the screen: the toolkit's word for OK in
    # the program's locale.
    box=$(xdotool search --onlyvisible --class kv25time | grep -vx "$window" | head -n 1)
    import -window "$box" "$work/box.png"
    convert "$work/box.png" -resize 300% -colorspace Gray "$work/box-large.png"
    button_text=$(tesseract "$work/box-large.png" - -l chi_sim+eng --psm 11 2>/dev/null | tr -d ' ')
    case "${KV25_TEST_LOCALE:-}" in
    zh_CN*) expected_button="确定" ;;
    *) expected_button="OK" ;;
    esac
    grep -q "$expected_button" <<<"$button_text" ||
        fail "the box's button does not read $expected_button in this locale (OCR: $(echo $button_text))"
    echo "The box's button reads $expected_button."
    on_screen=$(read_zxing "$work/failure.png")
    [ -z "$on_screen" ] ||
        fail "with the save-failure box open the screen still shows a code: '$on_screen'"
    echo "With the save-failure box open, no code is on the screen."
    xdotool key Return
    wait_until 10 '[ "$(visible_windows)" -le 1 ]' || fail "the save-failure box did not close"
    rmdir "$work/S.bmp"
    mv "$work/first.bmp" "$work/S.bmp"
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

expect_setting_code "the screenshot (ZXing)" "$decoded" $((pressed_at + clock_shift))
from_zbar=$(read_zbar "$shot")
[ -z "$from_zbar" ] || [ "$from_zbar" = "$decoded" ] ||
    fail "zbar reads the screenshot as '$from_zbar', ZXing as '$decoded'"
[ -f "$work/S.bmp" ] || fail "no S.bmp was written"
from_file=$(read_zxing "$work/S.bmp")
[ "$from_file" = "$decoded" ] || fail "S.bmp holds '$from_file', the screen '$decoded'"
from_zbar=$(read_zbar "$work/S.bmp")
[ -z "$from_zbar" ] || [ "$from_zbar" = "$decoded" ] ||
    fail "zbar reads S.bmp as '$from_zbar', ZXing as '$decoded'"

# GTK draws every bitmap pixel as GDK_SCALE x GDK_SCALE screen pixels; large
# text alone must not stretch the code at all.
found=$("$find_code" "$shot" "$work/S.bmp") ||
    fail "S.bmp is not on the screen pixel for pixel (a stretched or smoothed code)"
read -r factor _ <<<"$found"
[ "$factor" = "${GDK_SCALE:-1}" ] ||
    fail "the screen shows S.bmp enlarged $factor times, expected ${GDK_SCALE:-1}"
echo "End to end: the screen and S.bmp carry the same current setting code," \
     "shown $factor x $factor pixels per image pixel."
