#!/usr/bin/env bash
# The tool's start against a bare frame with the same window and no
# behaviour, pair by pair on one virtual display: the time until the window
# is mapped and the memory once it is up; then the CPU the tool uses over a
# minute of auto-sync left alone.
#
#   bench/startup.sh BENCH_BUILD_DIR [PAIRS] [IDLE_SECONDS]
set -euo pipefail

build=$(cd "${1:?usage: startup.sh BENCH_BUILD_DIR [PAIRS] [IDLE_SECONDS]}" && pwd)
# A median of 15 pairs swung from 0.97 to 1.08 between runs on a shared
# machine; 31 keep it within a few hundredths.
pairs=${2:-31}
idle=${3:-60}
tool="$build/kv25time"
bare="$build/bench/bare_frame"
timer="$build/bench/map_timer"

fail() { echo "startup: $*" >&2; exit 1; }
# shellcheck source=../tests/support/headless.sh
. "$(dirname "$0")/../tests/support/headless.sh"
start_work_dir
# No window manager: the first window mapped on the display is the program's.
start_x_server "$work" 1024x768x24
cd "$work"  # the tool finds no start image here, as on most starts

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One warm-up each, so both start with the libraries in the page cache.
"$timer" "$tool" >/dev/null
"$timer" "$bare" >/dev/null
: >"$work/pairs"
for i in $(seq "$pairs"); do
    # Alternate which goes first, so neither gains from the other.
    if [ $((i % 2)) = 0 ]; then
        read -r t_ms t_peak t_anon < <("$timer" "$tool")
        read -r b_ms b_peak b_anon < <("$timer" "$bare")
    else
        read -r b_ms b_peak b_anon < <("$timer" "$bare")
        read -r t_ms t_peak t_anon < <("$timer" "$tool")
    fi
    echo "$t_ms $b_ms $t_peak $b_peak $t_anon $b_anon" >>"$work/pairs"
done

col() { awk -v c="$1" '{ print $c }' "$work/pairs" | median; }
ratio=$(awk '{ print $1 / $2 }' "$work/pairs" | median)
printf 'Start to window mapped, median of %d pairs: tool %.1f ms, bare frame %.1f ms, ratio %.3f (target: at most 1.05)\n' \
    "$pairs" "$(col 1)" "$(col 2)" "$ratio"
printf 'Peak RSS: tool %d KiB, bare frame %d KiB\n' "$(col 3)" "$(col 4)"
printf 'Private (anonymous) RSS: tool %d KiB, bare frame %d KiB, difference %d KiB (target: at most 2048)\n' \
    "$(col 5)" "$(col 6)" "$(( $(col 5) - $(col 6) ))"

read -r _ _ _ cpu < <("$timer" --idle "$idle" "$tool")
printf 'Idle in auto-sync over %d s: %.3f %% of a core (target: at most 0.2 %%)\n' "$idle" "$cpu"

# Each target, checked: a missed one fails the run unless BENCH_STRICT=0.
missed=()
awk -v r="$ratio" 'BEGIN { exit !(r > 1.05) }' && missed+=("start ratio $ratio > 1.05")
[ $(( $(col 5) - $(col 6) )) -gt 2048 ] && missed+=("private RSS $(( $(col 5) - $(col 6) )) KiB above the bare frame > 2048")
awk -v c="$cpu" 'BEGIN { exit !(c > 0.2) }' && missed+=("idle CPU $cpu % > 0.2 %")
if [ ${#missed[@]} -gt 0 ]; then
    printf 'MISSED: %s\n' "${missed[@]}"
    [ "${BENCH_STRICT:-1}" = 0 ] && { echo "BENCH_STRICT=0, so this run passes."; exit 0; }
    fail "${#missed[@]} target(s) missed (BENCH_STRICT=0 to pass anyway)"
fi
