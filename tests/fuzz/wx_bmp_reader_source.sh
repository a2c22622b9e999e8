#!/usr/bin/env bash
# Fetches the source of wxWidgets' BMP reader, of the very version installed,
# from Debian's source package, for the BMP fuzz target to build with
# coverage and the sanitizers.  Without it the fuzzer would see none of the
# decoder's branches and none of its overruns: the shared library is built
# with neither.
#
#   tests/fuzz/wx_bmp_reader_source.sh CACHE_DIR
#
# Prints a folder holding src/common/imagbmp.cpp and the private header it
# needs; kept in CACHE_DIR, keyed on the version, and fetched only once.
set -euo pipefail

cache=$(mkdir -p "${1:?usage: wx_bmp_reader_source.sh CACHE_DIR}" && cd "$1" && pwd)
fail() { echo "fuzz: $*" >&2; exit 1; }

version=$(dpkg-query -W -f='${source:Version}' libwxgtk3.2-dev 2>/dev/null) ||
    fail "libwxgtk3.2-dev is not installed"
reader="$cache/wx-bmp-reader-$version"
if [ ! -f "$reader/src/common/imagbmp.cpp" ]; then
    # shellcheck source=../../cmake/debian_source.sh
    . "$(dirname "$0")/../../cmake/debian_source.sh"
    debian_source_init "$cache/apt"
    work=$(mktemp -d "$cache/wx-source.XXXXXX")
    src=$(debian_source_unpack "wxwidgets3.2=$version" "$work")
    mkdir -p "$work/reader/src/common" "$work/reader/include/wx/private"
    cp "$src/src/common/imagbmp.cpp" "$work/reader/src/common/"
    cp "$src/include/wx/private/icondir.h" "$work/reader/include/wx/private/"
    rm -rf "$reader"
    mv "$work/reader" "$reader"
    rm -rf "$work"
fi
echo "$reader"
