#!/usr/bin/env bash
# Compiles locales into a folder of their own (for LOCPATH), so that tests
# can run in them on a system that has not generated them.
#
#   tests/support/make_locales.sh DIR LOCALE...     e.g. zh_CN.UTF-8
set -euo pipefail
dir=${1:?usage: make_locales.sh DIR LOCALE...}
shift
mkdir -p "$dir"
for locale in "$@"; do
    [ -d "$dir/$locale" ] && continue
    # localedef exits non-zero on mere warnings; what counts is the result.
    localedef -i "${locale%%.*}" -f "${locale#*.}" "$dir/$locale" 2>"$dir/$locale.log" ||
        [ -f "$dir/$locale/LC_CTYPE" ] || {
        echo "cannot make the locale $locale (is Debian's locales package installed?): $(cat "$dir/$locale.log")" >&2
        exit 1
    }
done
