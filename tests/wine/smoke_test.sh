#!/usr/bin/env bash
# The Windows program, from its zip, under Wine on a virtual display: its
# resources, its window at 96, 120, 144 and 192 DPI (the banner across it, the
# room below the group box scaled), a setting code pressed for,
# written to drive D: and shown on whole pixels, and the notice when drive
# D: has gone, with no code left on the screen while it is open.  Everything is made afresh: the Wine prefix, its fonts,
# drive D: and the DPI setting.
#
#   tests/wine/smoke_test.sh ZIP BUILD_DIR
#
# BUILD_DIR holds the Linux build of find_code_on_screen.  ZXing-C++'s reader
# (Debian's zxing-cpp-tools) decodes.
set -euo pipefail
# The window and box titles are Chinese: xdotool matches them, and Wine
# passes them on, only in a UTF-8 locale, which a shell may not have set.
export LC_ALL=C.UTF-8

zip=$(cd "$(dirname "${1:?usage: smoke_test.sh ZIP BUILD_DIR}")" && pwd)/$(basename "$1")
build=$(cd "${2:?usage: smoke_test.sh ZIP BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
find_code="$build/tests/find_code_on_screen"
title="KV25时间设置工具"

work=$(mktemp -d)
pids=()
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the program needs neither, and their installers would
# ask on the screen.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "wine smoke test: $*" >&2; exit 1; }
# shellcheck source=../support/headless.sh
. "$here/../support/headless.sh"
pass() { echo "  ok: $*"; }

unzip -q "$zip" -d "$work"
app="$work/kv25time"
[ -f "$app/kv25time.exe" ] && [ -f "$app/tavrogen.dll" ] && [ -f "$app/README.txt" ] ||
    fail "the zip lacks the program, its library or its read-me"

echo "Resources of kv25time.exe:"
resources=$(wrestool -l "$app/kv25time.exe")
for group in AAAAAAAA SAMPLE; do
    grep -q "type=group_icon.*--name='$group'\|--type=14 --name='$group'" <<<"$resources" ||
        fail "no icon group $group"
done
# The group's directory: a 6-byte header with the image count, then 14 bytes
# an image: width, height, colour count, ...
group=($(wrestool -x --raw --type=14 --name=SAMPLE "$app/kv25time.exe" | od -An -v -tu1))
[ "${group[4]}" = 2 ] || fail "the SAMPLE group holds ${group[4]} images, not 2"
images="${group[6]}x${group[7]}/${group[8]} ${group[20]}x${group[21]}/${group[22]}"
[ "$images" = "32x32/16 16x16/16" ] || fail "the SAMPLE images are $images (size/colours)"
pass "icon groups AAAAAAAA and SAMPLE (32 x 32 and 16 x 16, 16 colours)"
manifest=$(wrestool -x --raw --type=24 --name=1 "$app/kv25time.exe")
for want in 'level="asInvoker"' 'uiAccess="false"' 'name="Microsoft.Windows.Common-Controls"' \
            'version="6.0.0.0"' '>PerMonitorV2' '<dpiAware[^>]*>true<'; do
    grep -q -- "$want" <<<"$manifest" || fail "manifest resource 1 lacks $want"
done
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "supportedOS Id=\"{$os}\"" <<<"$manifest" || fail "the manifest does not name Windows $os"
done
pass "manifest resource 1: asInvoker, Common-Controls 6.0.0.0, per-monitor DPI awareness, Windows 7 to 10/11"

# Explorer's Properties: the project's version on both files.
version=$(sed -n 's/^project(kv25time VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
for binary in kv25time.exe tavrogen.dll; do
    info=$(wrestool -x --raw --type=16 "$app/$binary" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' || true)
    for want in "FileVersion" "ProductVersion" "OriginalFilename" "KV25时间设置工具" "$binary" "$version"; do
        grep -qF -- "$want" <<<"$info" || fail "the version resource of $binary lacks $want"
    done
done
pass "version resources $version on kv25time.exe and tavrogen.dll"

# Wine carries many DLLs that a clean Windows lacks: each import must be a
# DLL of Windows itself (from Windows 7 on), or the program's own library.
echo "Imports:"
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll"
system_dlls+=" ole32.dll oleaut32.dll oleacc.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll"
system_dlls+=" uxtheme.dll version.dll winmm.dll winspool.drv ws2_32.dll "
for binary in kv25time.exe tavrogen.dll; do
    imports=$(x86_64-w64-mingw32-objdump -p "$app/$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' |
        tr '[:upper:]' '[:lower:]')
    [ -n "$imports" ] || fail "no import table read from $binary"
    for dll in $imports; do
        [ "$binary:$dll" = "kv25time.exe:tavrogen.dll" ] && continue
        case "$system_dlls" in *" $dll "*) ;; *) fail "$binary imports $dll, which Windows lacks" ;; esac
    done
    pass "$binary imports only Windows' own DLLs: $(echo $imports | tr ' ' ',')"
done

# --- A virtual display with a window manager, and a Wine prefix on it.
start_virtual_display "$work" 1280x1024x24

wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"
wineserver -w
# Wine's own fonts, with WenQuanYi Micro Hei behind Tahoma (the dialog font)
# and in Arial's place, so that the Chinese texts show.  Wine rewrites
# Tahoma's font link at start, so the message boxes' font is WenQuanYi
# Micro Hei itself (-12 pixels, normal weight), as a Chinese Windows sets a
# CJK message font.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
cat >"$work/fonts.reg" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Tahoma"=str(7):"wqy-microhei.ttc,WenQuanYi Micro Hei\0"
"Tahoma Bold"=str(7):"wqy-microhei.ttc,WenQuanYi Micro Hei\0"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]
"MessageFont"=hex:f4,ff,ff,ff,00,00,00,00,00,00,00,00,00,00,00,00,90,01,00,00,00,00,00,01,\
  00,00,00,00,57,00,65,00,6e,00,51,00,75,00,61,00,6e,00,59,00,69,00,20,00,4d,00,69,00,63,00,\
  72,00,6f,00,20,00,48,00,65,00,69,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\
  00,00,00,00,00,00,00,00,00,00
REG
wine regedit /S "$work/fonts.reg"
x86_64-w64-mingw32-gcc-posix -O2 -o "$work/window_probe.exe" "$here/window_probe.c" \
    -loleacc -loleaut32 -lole32 ||
    fail "cannot build the window probe"

mkdir -p "$work/d"
drive_d="$WINEPREFIX/dosdevices/d:"

set_dpi() {
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" \
        >"$work/dpi.reg"
    wine regedit /S "$work/dpi.reg"
    # A new Wine session reads the setting.
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# Whether the box on the screen shows TEXT drawn legibly, read back by OCR
# (tesseract's Simplified Chinese model): the box's own texts can be right
# while it draws empty squares.  Only the message line is read, past the
# icon and above the button (the box as Wine lays it out at 96 DPI); the
# closing "！" may come back as "!".
#   box_shows BOX_WINDOW TEXT
box_shows() {
    local read
    import -window "$1" "$work/box-window.png" || return 1
    convert "$work/box-window.png" -crop +45+0 +repage -crop x45+0+0 +repage -resize 300% \
        -colorspace Gray "$work/box.png"
    read=$(tesseract "$work/box.png" - -l chi_sim --psm 7 2>/dev/null | tr -d ' \n')
    [ "${read%[!！]}" = "${2%！}" ] || { echo "OCR read: $read" >&2; return 1; }
}

program_pid=""
start_program() {
    (cd "$app" && exec wine kv25time.exe) >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
        fail "no window titled $title within 60 s: $(why_no_window "$program_pid" "$work/program.log")"
}

stop_program() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2>/dev/null && fail "the window did not close"
    wait "$program_pid" || fail "the program exited with an error"
}

# Presses generate the way a user would, after a tick has filled the field;
# sets pressed_at.  Each tick changes what the window shows: of two changes
# in a row at least one is a tick, the first may be the window still
# drawing itself.
press_generate() {
    wait_for_change "$window" || fail "the window never changed: no tick fills the field"
    wait_for_change "$window" || fail "the window never changed: no tick fills the field"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    pressed_at=$(date +%s)
    xdotool key space
}

# Whether a screenshot of the whole screen holds a code reading TEXT.
#   screen_shows_code TEXT
screen_shows_code() {
    import -window root "$work/screen.png" && [ "$(read_zxing "$work/screen.png")" = "$1" ]
}

wait_for_file() {
    for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
    return 1
}

scaled() { echo $(( ($1 * $2 + 48) / 96 )); }

# At 200 % every image pixel is drawn 2 x 2; below it, 1 x 1.
for dpi in 96 120 144 192; do
    echo "At $dpi DPI:"
    set_dpi "$dpi"
    ln -sfn "$work/d" "$drive_d"
    rm -f "$work/d/S.bmp"
    start_program
    read -r outer_w outer_h client_w client_h window_dpi \
        < <(wine "$work/window_probe.exe" | tr -d '\r') || fail "the probe found no window"
    [ "$window_dpi" = "$dpi" ] || fail "the window runs at $window_dpi DPI"
    # The standard window, and above 96 DPI its client area scaled: the
    # title bar need not grow in proportion.
    if [ "$dpi" = 96 ]; then
        [ "$outer_w x $outer_h" = "457 x 285" ] || fail "the window is $outer_w x $outer_h"
        client96=("$client_w" "$client_h")
    else
        [ "$client_w" -ge "$(scaled "${client96[0]}" "$dpi")" ] &&
            [ "$client_h" -ge "$(scaled "${client96[1]}" "$dpi")" ] ||
            fail "the client area is $client_w x $client_h, smaller than ${client96[0]} x ${client96[1]} scaled"
    fi
    pass "window $outer_w x $outer_h outer, $client_w x $client_h inside"

    scale=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    layout=()
    read_layout() {
        layout=($(wine "$work/window_probe.exe" layout | tr -d '\r')) &&
            import -window root "$work/layout.png"
    }
    wait_until 20 'read_layout && banner_reaches_right_edge "$work/layout.png" "${layout[@]:0:3}" "$scale"' ||
        fail "the top right corner of the ${layout[2]:-?} x ${layout[3]:-?} client area is not the banner"
    gap=$((layout[3] - layout[5]))
    if [ "$dpi" = 96 ]; then
        gap96=$gap
    else
        expect_scaled_gap "at $dpi DPI" "$gap" "$gap96" "$scale"
    fi
    pass "the banner reaches the client area's right edge; $gap px below the group box"

    if [ "$dpi" = 96 ]; then
        names=$(wine "$work/window_probe.exe" names | tr -d '\r')
        for name in "KV25时间设置工具" "自动同步系统时间" "生成设置码"; do
            grep -qxF "$name" <<<"$names" ||
                fail "no control a screen reader calls $name; it hears: $(paste -sd '|' <<<"$names")"
        done
        ! grep -qx 'staticBitmap\|panel' <<<"$names" ||
            fail "a screen reader hears the toolkit's internal names: $(paste -sd '|' <<<"$names")"
        pass "a screen reader hears the banner, the check box and the button by their texts"
    fi

    press_generate
    wait_for_file "$work/d/S.bmp" || fail "no S.bmp on drive D: after the press"
    code=$(read_zxing "$work/d/S.bmp")
    expect_setting_code "S.bmp" "$code" "$pressed_at"
    pass "S.bmp on drive D: reads $code"
    wait_until 10 'import -window root "$work/screen.png" && [ -n "$(read_zxing "$work/screen.png")" ]' ||
        fail "no code came on the screen"
    found=$("$find_code" "$work/screen.png" "$work/d/S.bmp") ||
        fail "the screen does not show S.bmp pixel for pixel"
    read -r factor _ <<<"$found"
    [ "$factor" = $((dpi / 96)) ] || fail "the code is shown enlarged $factor times"
    [ "$(read_zxing "$work/screen.png")" = "$code" ] ||
        fail "the code on the screen reads differently"
    pass "the screen shows S.bmp pixel for pixel, and it reads the same"
    stop_program
done

# Manual mode, by keyboard alone: the start image, a typed string encoded
# exactly over an existing S.bmp, and the format error keeping that code.
echo "Start image, manual mode and the format error (96 DPI):"
set_dpi 96
ln -sfn "$work/d" "$drive_d"
start_code=$(read_zxing "$work/d/S.bmp")
cp "$work/d/S.bmp" "$app/.bmp"
start_program
wait_until 10 'screen_shows_code "$start_code"' ||
    fail "the start image .bmp is not shown"
pass "the start image .bmp is shown"
typed="2031-07-19,6;23:59:58"
wait_for_change "$window" || fail "the window never changed: no tick fills the field"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
# From the button (where each tick puts the focus) back to the check box,
# and Space on it at once.
xdotool key shift+Tab space
wait_for_change "$window" || fail "switching auto-sync off changed nothing"
xdotool key --repeat 21 BackSpace
xdotool type --delay 20 "$typed"
xdotool key Tab space
wait_until 10 '[ "$(read_zxing "$work/d/S.bmp")" = "\$@%^11$typed" ]' ||
    fail "S.bmp holds '$(read_zxing "$work/d/S.bmp")', not the typed string's code"
wait_until 10 'screen_shows_code "\$@%^11$typed"' ||
    fail "the screen does not show the typed string's code"
pass "the typed $typed is encoded exactly, over the earlier S.bmp, and shown"
xdotool key shift+Tab
xdotool key --repeat 21 BackSpace
xdotool type --delay 20 "2031-13-19,6;23:59:58"
xdotool key Tab space
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^提示！$' | head -n 1) ||
    fail "no notice box for a month 13"
texts=$(wine "$work/window_probe.exe" notice | tr -d '\r') || fail "the probe found no text in the box"
grep -qx "时间格式不正确！" <<<"$texts" || fail "the format error box says '$texts'"
box_shows "$box" "时间格式不正确！" || fail "the format error box does not show its text legibly"
pass "a month 13 gets the box 时间格式不正确！, legible"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
wait_until 10 '! xdotool search --onlyvisible --name "^提示！\$" >/dev/null 2>&1' ||
    fail "the box did not close"
wait_until 10 'screen_shows_code "\$@%^11$typed"' ||
    fail "the earlier code is not kept after the format error"
pass "the earlier code stays after the format error"
stop_program
rm -f "$app/.bmp"

# Drive D: goes away after a first code: while the box about the second
# press is open, the first code must no longer be on the screen to scan.
echo "Drive D: removed after a first code (96 DPI):"
set_dpi 96
ln -sfn "$work/d" "$drive_d"
rm -f "$work/d/S.bmp"
start_program
press_generate
wait_for_file "$work/d/S.bmp" || fail "no S.bmp on drive D: after the first press"
first=$(read_zxing "$work/d/S.bmp")
[ -n "$first" ] || fail "the first S.bmp holds no code"
wait_until 10 'screen_shows_code "$first"' ||
    fail "the first code never came on the screen"
rm -f "$drive_d"
press_generate
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^提示！$' | head -n 1) ||
    fail "no notice box appeared"
[ "$(xdotool getwindowname "$box")" = "提示！" ] || fail "the box is titled $(xdotool getwindowname "$box")"
texts=$(wine "$work/window_probe.exe" notice | tr -d '\r') || fail "the probe found no text in the box"
grep -qx "设置码图像保存失败！" <<<"$texts" || fail "the notice says '$texts'"
box_shows "$box" "设置码图像保存失败！" || fail "the box does not show its text legibly"
pass "the box 提示！ says 设置码图像保存失败！, legible"
# Nothing to read proves nothing unless the window is there and drawn.
wine "$work/window_probe.exe" >/dev/null || fail "the main window is gone while the box is open"
import -window root "$work/screen.png"
on_screen=$(read_zxing "$work/screen.png")
[ -z "$on_screen" ] || fail "with the box open the screen still shows a code: $on_screen"
pass "with the box open, no code is on the screen"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
wait_until 10 '! xdotool search --onlyvisible --name "^提示！\$" >/dev/null 2>&1' ||
    fail "the box did not close"
wait_for_change "$window" || fail "the window is not repainted after the box (no tick shows)"
import -window root "$work/screen.png"
[ -z "$(read_zxing "$work/screen.png")" ] || fail "a code is still shown after the failure"
pass "no code is shown"
stop_program

echo "Wine smoke test: all passed."
