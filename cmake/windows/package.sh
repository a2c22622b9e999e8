#!/usr/bin/env bash
# Packs the Windows program: the .exe, its barcode library and a read-me.
#
#   cmake/windows/package.sh BUILD_DIR ZIP
set -euo pipefail

build=$(cd "${1:?usage: package.sh BUILD_DIR ZIP}" && pwd)
zip_path=${2:?usage: package.sh BUILD_DIR ZIP}
here=$(cd "$(dirname "$0")" && pwd)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/kv25time"
# Stripped when linked.
for f in kv25time.exe tavrogen.dll; do
    cp "$build/$f" "$stage/kv25time/$f"
done
# Notepad before Windows 10 1903 reads UTF-8 only with its mark, and wants
# CRLF line ends.
{ printf '\357\273\277'; sed 's/$/\r/' "$here/README.txt"; } >"$stage/kv25time/README.txt"

# The same files give the same zip: the commit's time on every entry, a
# fixed order, no extra fields (owners, Unix times).
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)}
find "$stage" -exec touch -h -d "@$epoch" {} +
mkdir -p "$(dirname "$zip_path")"
rm -f "$zip_path"
zip_path=$(cd "$(dirname "$zip_path")" && pwd)/$(basename "$zip_path")
(cd "$stage" && find kv25time | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_path")
echo "$zip_path"
