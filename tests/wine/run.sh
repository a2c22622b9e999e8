#!/usr/bin/env bash
# Runs a cross-built test program under Wine: CTest's emulator for the
# Windows build's tests.  KV25_TEST_WINEPREFIX is the Wine prefix to use,
# made beforehand (wineboot), so that tests run side by side share it.
set -euo pipefail
export LC_ALL=C.UTF-8 WINEDEBUG=-all
export WINEPREFIX=${KV25_TEST_WINEPREFIX:?set KV25_TEST_WINEPREFIX to a Wine prefix}
exec wine "$@"
