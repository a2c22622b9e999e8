#!/usr/bin/env bash
# Cross-builds the static wxMSW and Zint that the Windows program links, from
# Debian's own source packages, and caches them.
#
#   cmake/windows/build-deps.sh CACHE_DIR [tests]
#
# Prints two lines, the wxWidgets prefix and the Zint prefix; with "tests",
# a third, GoogleTest's, for the tests run under Wine.  The sources
# are the versions pinned in sources.lock.  A prefix is kept under a key
# made of the pinned source, the cross toolchain's packages and the build
# options, and reused while the key matches: only the first run (or a new
# pin or toolchain) takes minutes or needs the network.
set -euo pipefail

cache=$(mkdir -p "${1:?usage: build-deps.sh CACHE_DIR [tests]}" && cd "$1" && pwd)
with_tests=${2:-}
jobs=$(nproc 2>/dev/null || echo 2)
host=x86_64-w64-mingw32
toolchain=$(cd "$(dirname "$0")/.." && pwd)/mingw-w64-x86_64.cmake

log() { echo "windows deps: $*" >&2; }
fail() { log "$*"; exit 1; }

# One build at a time per cache: others wait here instead of tripping over
# a half-built prefix.
exec 9>"$cache/.lock"
flock 9

# wxWidgets' wx-config and its link hold the prefix's absolute path: a
# prefix moved or restored from elsewhere, whose link leads out of it (or
# nowhere), is built again.  Zint's and GoogleTest's files move freely.
usable_prefix() {
    local config
    [ -d "$1" ] || return 1
    [ -e "$1/bin/wx-config" ] || [ ! -L "$1/bin/wx-config" ] || return 1
    [ -L "$1/bin/wx-config" ] || return 0
    config=$(readlink -f "$1/bin/wx-config") && [ "${config#"$1"/}" != "$config" ]
}

# What the window uses, and what wxWidgets 3.2.2 cannot build without.  The
# Debian tarball carries none of the bundled image and XML libraries.
wx_options=(
    --with-msw --disable-shared --enable-unicode --with-cxx=17 --disable-all-features
    --enable-timer --enable-datetime --enable-longlong --enable-log --enable-intl
    --enable-file --enable-ffile --enable-streams --enable-dynlib --enable-image
    --enable-xpm --enable-wxdib --enable-uxtheme --enable-statbmp --enable-statbox
    --enable-checkbox --enable-stattext --enable-textctrl --enable-button --enable-msgdlg
    --enable-menus --enable-menubar --enable-regkey --enable-ole --enable-dataobj
    --enable-variant --disable-accessibility
    --without-libpng --without-libjpeg --without-libtiff --without-zlib --without-expat
    --without-regex
)
zint_options=(-DZINT_STATIC=ON -DZINT_USE_PNG=OFF -DZINT_USE_QT=OFF -DCMAKE_BUILD_TYPE=Release)

# --- Debian's source packages, at the pinned versions.
# shellcheck source=../debian_source.sh
. "$(dirname "$0")/../debian_source.sh"
lock=$(cd "$(dirname "$0")" && pwd)/sources.lock
read -r wx_version _ wx_dsc < <(debian_source_pin "$lock" wxwidgets3.2)
read -r zint_version _ zint_dsc < <(debian_source_pin "$lock" zint)
[ -n "$wx_version" ] && [ -n "$zint_version" ] || fail "no pinned versions in $lock"
# The compiler alone would not tell a new runtime, headers or binutils.
toolchain_packages=$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 2>/dev/null || true)
compiler="$("$host-g++-posix" -dumpfullversion) $toolchain_packages"

key() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }
wx_prefix="$cache/wxmsw-$wx_version-$(key "$wx_dsc" "$compiler" "${wx_options[@]}")"
zint_prefix="$cache/zint-$zint_version-$(key "$zint_dsc" "$compiler" "${zint_options[@]}")"

# Each prefix is built beside its place and moved there whole, so that an
# interrupted build never leaves a prefix that looks finished.
if ! usable_prefix "$wx_prefix"; then
    rm -rf "$wx_prefix"
    log "building wxMSW $wx_version (a few minutes, once)"
    work=$(mktemp -d "$cache/wx-build.XXXXXX")
    src=$(debian_source_unpack "$lock" wxwidgets3.2 "$cache/sources" "$work/src")
    mkdir -p "$work/build"
    (cd "$work/build" &&
        "$src/configure" --host=$host --prefix="$wx_prefix" \
            CC=$host-gcc-posix CXX=$host-g++-posix "${wx_options[@]}" >configure.log 2>&1 &&
        make -j"$jobs" >make.log 2>&1 &&
        make install DESTDIR="$work/staged" >install.log 2>&1) ||
        fail "the wxMSW build failed; its logs are in $work/build"
    mv "$work/staged$wx_prefix" "$wx_prefix"
    rm -rf "$work"
fi

if ! usable_prefix "$zint_prefix"; then
    rm -rf "$zint_prefix"
    log "building Zint $zint_version"
    work=$(mktemp -d "$cache/zint-build.XXXXXX")
    src=$(debian_source_unpack "$lock" zint "$cache/sources" "$work/src")
    (cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            "${zint_options[@]}" >"$work/configure.log" 2>&1 &&
        cmake --build "$work/build" --target zint-static -j "$jobs" >"$work/make.log" 2>&1) ||
        fail "the Zint build failed; its logs are in $work"
    mkdir -p "$work/prefix/include" "$work/prefix/lib"
    cp "$src/backend/zint.h" "$work/prefix/include/"
    cp "$work/build/backend/libzint-static.a" "$work/prefix/lib/libzint.a"
    mv "$work/prefix" "$zint_prefix"
    rm -rf "$work"
fi

# build_cmake_package NAME PACKAGE OPTIONS...: a CMake project from its
# pinned source, installed into a prefix of its own; prints the prefix.
build_cmake_package() {
    local name=$1 package=$2 version dsc prefix work src
    shift 2
    read -r version _ dsc < <(debian_source_pin "$lock" "$package")
    [ -n "$version" ] || fail "no pinned version of $package in $lock"
    prefix="$cache/$name-$version-$(key "$dsc" "$compiler" "$@")"
    if ! usable_prefix "$prefix"; then
        rm -rf "$prefix"
        log "building $name $version"
        work=$(mktemp -d "$cache/$name-build.XXXXXX")
        src=$(debian_source_unpack "$lock" "$package" "$cache/sources" "$work/src")
        (cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
                -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/configure.log" 2>&1 &&
            cmake --build "$work/build" -j "$jobs" >"$work/make.log" 2>&1 &&
            DESTDIR="$work/staged" cmake --install "$work/build" >"$work/install.log" 2>&1) ||
            fail "the $name build failed; its logs are in $work"
        mv "$work/staged$prefix" "$prefix"
        rm -rf "$work"
    fi
    echo "$prefix"
}

echo "$wx_prefix"
echo "$zint_prefix"
if [ "$with_tests" = tests ]; then
    build_cmake_package googletest googletest -DBUILD_GMOCK=OFF -DCMAKE_BUILD_TYPE=Release
fi
