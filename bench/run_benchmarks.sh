#!/usr/bin/env bash
# Runs the Google Benchmark measurements on a virtual display of their own.
#
#   bench/run_benchmarks.sh BENCH_BUILD_DIR
#
# Fails when a figure misses its target, unless BENCH_STRICT=0.
set -euo pipefail

build=$(cd "${1:?usage: run_benchmarks.sh BENCH_BUILD_DIR}" && pwd)
fail() { echo "benchmarks: $*" >&2; exit 1; }
# shellcheck source=../tests/support/headless.sh
. "$(dirname "$0")/../tests/support/headless.sh"
start_work_dir
start_x_server "$work" 1024x768x24

# (The program colours its table only on a terminal.)
status=0
"$build/bench/kv25time_bench" || status=$?
case $status in
0) ;;
2)
    if [ "${BENCH_STRICT:-1}" = 0 ]; then
        echo "A benchmark missed its target; BENCH_STRICT=0, so this run passes."
    else
        fail "a press missed its target against its floor (see above; BENCH_STRICT=0 to pass anyway)"
    fi
    ;;
*) fail "the benchmarks failed (status $status)" ;;
esac
