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
for f in kv25time.exe tavrogen.dll; do
    x86_64-w64-mingw32-strip -o "$stage/kv25time/$f" "$build/$f"
done
# Notepad before Windows 10 1903 reads UTF-8 only with its mark, and wants
# CRLF line ends.
{ printf '\357\273\277'; sed 's/$/\r/' "$here/README.txt"; } >"$stage/kv25time/README.txt"

mkdir -p "$(dirname "$zip_path")"
rm -f "$zip_path"
zip_path=$(cd "$(dirname "$zip_path")" && pwd)/$(basename "$zip_path")
(cd "$stage" && zip -q -r -X "$zip_path" kv25time)
echo "$zip_path"
