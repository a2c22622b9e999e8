#!/usr/bin/env bash
# What the largest start images the tool accepts cost it: its peak memory
# with a 4096 x 4096 ".bmp" of each common form against its peak with no
# start image, at display scales 1, 2 and 3.
#
#   bench/start_image_memory.sh BENCH_BUILD_DIR [RUNS]
#
# Each figure is the median of RUNS starts (3 unless given).  Fails when an
# image costs more than the target, unless BENCH_STRICT=0.
set -euo pipefail

build=$(cd "${1:?usage: start_image_memory.sh BENCH_BUILD_DIR [RUNS]}" && pwd)
runs=${2:-3}
target_kib=$((32 * 1024))
tool="$build/kv25time"
timer="$build/bench/map_timer"

fail() { echo "start image memory: $*" >&2; exit 1; }
# shellcheck source=../tests/support/headless.sh
. "$(dirname "$0")/../tests/support/headless.sh"
start_work_dir
# Room for the window at 3 times its size; no window manager, so the first
# window mapped is the tool's.
start_x_server "$work" 2048x1536x24

# The images, 4096 x 4096: 1 bit (2 MiB), 24 and 32 bits (48 and 64 MiB),
# and RLE8 (a few KiB that decode to the whole size).
python3 - "$work" <<'PY'
import struct, sys
side, work = 4096, sys.argv[1]
def bmp(name, bits, compression, palette, pixels):
    offset = 54 + 4 * len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    header += struct.pack("<IiiHHIIiiII", 40, side, side, 1, bits, compression, len(pixels),
                          2835, 2835, len(palette), 0)
    with open(f"{work}/{name}.bmp", "wb") as out:
        out.write(header + b"".join(struct.pack("<I", c) for c in palette) + pixels)
grey = [0x010101 * i for i in range(256)]
bmp("1-bit", 1, 0, [0x000000, 0xFFFFFF], (b"\x0f\xf0" * (side // 16)) * side)
bmp("24-bit", 24, 0, [], bytes(range(256)) * (side * 3 // 256) * side)
bmp("32-bit", 32, 0, [], bytes(range(256)) * (side * 4 // 256) * side)
bmp("RLE8", 8, 1, grey, (b"\xff\x40\xff\x80" * 8 + b"\x20\xc0" + b"\x00\x00") * side + b"\x00\x01")
PY

# The median peak RSS in KiB of RUNS starts in DIR.
peak() {
    local dir=$1
    for _ in $(seq "$runs"); do
        (cd "$dir" && "$timer" "$tool") | awk '{ print $2 }'
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

mkdir "$work/none"
status=0
for scale in 1 2 3; do
    export GDK_SCALE=$scale
    base=$(peak "$work/none")
    printf 'GDK_SCALE=%d: no start image, peak RSS %d KiB\n' "$scale" "$base"
    for kind in 1-bit 24-bit 32-bit RLE8; do
        rm -rf "$work/with"
        mkdir "$work/with"
        ln "$work/$kind.bmp" "$work/with/.bmp"
        with=$(peak "$work/with")
        extra=$((with - base))
        verdict=ok
        if [ "$extra" -gt "$target_kib" ]; then verdict=MISSED; status=1; fi
        printf '  4096 x 4096 %-6s peak RSS %7d KiB, %+6d KiB (target: at most +%d) %s\n' \
            "$kind" "$with" "$extra" "$target_kib" "$verdict"
    done
done
if [ "$status" != 0 ] && [ "${BENCH_STRICT:-1}" = 0 ]; then
    echo "A start image missed its target; BENCH_STRICT=0, so this run passes."
    status=0
fi
exit $status
