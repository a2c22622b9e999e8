#!/usr/bin/env bash
# Runs each fuzz target for a while on its corpus.
#
#   tests/fuzz/run.sh FUZZ_BUILD_DIR SECONDS
#
# The committed seeds stay as they are: what the fuzzer finds goes into a
# working corpus in the build folder, and any crashing input into
# FUZZ_BUILD_DIR/artifacts/, which is printed.
set -euo pipefail

build=$(cd "${1:?usage: run.sh FUZZ_BUILD_DIR SECONDS}" && pwd)
seconds=${2:?usage: run.sh FUZZ_BUILD_DIR SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/artifacts"

# GTK and fontconfig keep caches for the life of the process.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

status=0
for name in check_time_string tavrogen bmp_read; do
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    log="$build/$name.log"
    echo "Fuzzing $name for ${seconds}s..."
    # An input that makes a target take more memory than this is a finding
    # too: a small file must not cost what a large one may.
    if "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=256 \
        -artifact_prefix="$build/artifacts/$name-" "$corpus" "$here/corpus/$name" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "  $name: $runs runs, no failure; corpus of $(ls "$corpus" | wc -l) inputs"
    else
        echo "  $name: FAILED; the log:"
        tail -n 40 "$log"
        ls "$build/artifacts/$name-"* 2>/dev/null || true
        status=1
    fi
done
exit $status
