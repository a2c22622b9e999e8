#!/usr/bin/env python3
"""Draws the program's artwork: the window icons (XPM, one for each size a
desktop asks for), the Windows icon (ICO, 16 colours), the desktop icons
(PNG) and the banner (XPM) at each display scale, its text drawn at that
size rather than enlarged.

Run it from the project root after changing the drawing; it needs
ImageMagick's convert and the WenQuanYi Micro Hei font for the banner.
The outputs are committed, so building never needs either.
"""
import math
import struct
import subprocess
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The icon's six colours: XPM key, XPM colour name, RGB (None = transparent).
PALETTE = [
    (" ", "None", None),
    (".", "black", (0, 0, 0)),
    ("+", "navy", (0, 0, 128)),
    ("@", "red", (255, 0, 0)),
    ("#", "yellow", (255, 255, 0)),
    ("$", "gray100", (255, 255, 255)),
]
TRANSPARENT, BLACK, NAVY, RED, YELLOW, WHITE = range(6)

# Bar widths of the little barcode, in 32-pixel units, bar and gap alternating.
BARS = [2, 1, 1, 2, 3, 1, 1, 1, 2, 2, 1, 1, 3, 1, 1, 2]


def draw_icon(size):
    """A clock above a barcode card: the tool sets the clock from a code."""
    k = size / 32.0
    px = [[TRANSPARENT] * size for _ in range(size)]

    def fill_rect(x0, y0, x1, y1, colour):
        for y in range(max(0, round(y0 * k)), min(size, round(y1 * k))):
            for x in range(max(0, round(x0 * k)), min(size, round(x1 * k))):
                px[y][x] = colour

    # The card.
    fill_rect(1, 18, 31, 31, BLACK)
    fill_rect(2, 19, 30, 30, WHITE)
    x = 4.0
    black = True
    for width in BARS:
        if black:
            fill_rect(x, 21, x + width, 28, BLACK)
        x += width
        black = not black
        if x > 28:
            break

    # The clock face, drawn over the card's top edge.
    cx, cy, r = 16 * k, 11 * k, 10 * k
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= r - 1.6 * k:
                px[y][x] = YELLOW
            elif d <= r:
                px[y][x] = BLACK

    def line(x0, y0, x1, y1, colour, thick):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * k * 3) + 1
        for i in range(steps + 1):
            t = i / steps
            fx, fy = (x0 + (x1 - x0) * t) * k, (y0 + (y1 - y0) * t) * k
            for dy in range(thick):
                for dx in range(thick):
                    ix, iy = int(fx) + dx, int(fy) + dy
                    if 0 <= ix < size and 0 <= iy < size:
                        px[iy][ix] = colour

    thick = max(1, round(2 * k))
    line(16, 11, 16, 4, NAVY, thick)       # minute hand at twelve
    line(16, 11, 21, 11, NAVY, thick)      # hour hand at three
    line(16, 11, 12, 16, RED, max(1, round(k)))  # second hand
    fill_rect(15, 10, 17, 12, RED)
    return px


def write_icon_xpm(px, path, name):
    size = len(px)
    lines = ["/* XPM */", f"static const char* const {name}[] = {{",
             f'"{size} {size} {len(PALETTE)} 1",']
    lines += [f'"{key} c {name}",' for key, name, _ in PALETTE]
    rows = ['"' + "".join(PALETTE[c][0] for c in row) + '"' for row in px]
    lines += [r + "," for r in rows[:-1]] + [rows[-1]]
    lines.append("};")
    path.write_text("\n".join(lines) + "\n")


def png_bytes(px):
    size = len(px)
    raw = b""
    for row in px:
        raw += b"\0"
        for c in row:
            rgb = PALETTE[c][2]
            raw += bytes(rgb + (255,)) if rgb else b"\0\0\0\0"

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_image(px):
    """One 4-bit (16-colour) icon image: BITMAPINFOHEADER, palette, XOR, AND."""
    size = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b""
    for i in range(16):
        rgb = PALETTE[i][2] if i < len(PALETTE) and PALETTE[i][2] else (0, 0, 0)
        palette += bytes((rgb[2], rgb[1], rgb[0], 0))
    xor = b""
    and_mask = b""
    xor_stride = (size // 2 + 3) // 4 * 4
    and_stride = ((size + 31) // 32) * 4
    for row in reversed(px):
        line = bytearray(xor_stride)
        mask = bytearray(and_stride)
        for x, c in enumerate(row):
            line[x // 2] |= (c if c != TRANSPARENT else 0) << (4 if x % 2 == 0 else 0)
            if c == TRANSPARENT:
                mask[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(line)
        and_mask += bytes(mask)
    return header + palette + xor + and_mask


def write_ico(images, path):
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for px in images:
        blob = ico_image(px)
        size = len(px)
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    path.write_bytes(out + b"".join(blobs))


# The scales the banner is drawn at, in per cent; the toolkit picks the one
# for the window's scale and shrinks the next larger one for any other.
BANNER_SCALES = (100, 125, 150, 175, 200)


def round_half_up(x):
    """As the program rounds (Python's round() takes 762.5 to 762)."""
    return math.floor(x + 0.5)


def banner_size(percent):
    return round_half_up(610 * percent / 100), round_half_up(56 * percent / 100)


def render_banner(colours, percent):
    k = percent / 100
    width, height = banner_size(percent)

    def at(x, y):
        return f"{round_half_up(x * k):+d}{round_half_up(y * k):+d}"

    ppm = subprocess.run(
        ["convert", "-size", f"{width}x{height}", "xc:", "-sparse-color", "Bilinear",
         f"0,0 #0d47a1 {width - 1},0 #1e88e5 0,{height - 1} #082f6b "
         f"{width - 1},{height - 1} #42a5f5",
         "-font", "WenQuanYi-Micro-Hei", "-fill", "white", "-pointsize", f"{24 * k:g}",
         "-annotate", at(16, 29), "KV25时间设置工具",
         "-fill", "#ffeb3b", "-pointsize", f"{12 * k:g}",
         "-annotate", at(18, 49), "屏幕显示设置码，设备扫码即校准时钟",
         "-colors", str(colours), "-depth", "8", "ppm:-"],
        check=True, capture_output=True).stdout
    # The header is four tokens and one whitespace byte; the pixel bytes
    # after it may themselves look like whitespace.
    parts = ppm.split(maxsplit=3)
    width, height = int(parts[1]), int(parts[2])
    data = ppm[-width * height * 3:]
    return width, height, [data[i:i + 3] for i in range(0, width * height * 3, 3)]


def exactly_256_colours(percent):
    """ImageMagick's quantiser gives fewer colours than asked for: ask for
    more until there are at least 256, then fold the rarest into their
    nearest neighbours."""
    for asked in range(256, 512, 2):
        width, height, pixels = render_banner(asked, percent)
        if len(set(pixels)) >= 256:
            break
    while True:
        counts = {}
        for p in pixels:
            counts[p] = counts.get(p, 0) + 1
        if len(counts) <= 256:
            return width, height, pixels
        rarest = min(counts, key=lambda c: (counts[c], c))
        nearest = min((c for c in counts if c != rarest),
                      key=lambda c: (sum((a - b) ** 2 for a, b in zip(c, rarest)), c))
        pixels = [nearest if p == rarest else p for p in pixels]


def write_banner_xpm(path, name, percent):
    """610 x 56 at 100 %, 256 colours: the tool's name over a blue gradient,
    all of it in the left 440 pixels (scaled) that the window shows."""
    width, height, pixels = exactly_256_colours(percent)
    colours = sorted(set(pixels))
    chars = "".join(chr(c) for c in range(35, 127) if chr(c) not in '"\\')
    keys = [chars[i // len(chars)] + chars[i % len(chars)] for i in range(len(colours))]
    key_of = dict(zip(colours, keys))
    lines = ["/* XPM */", f"static const char* const {name}[] = {{",
             f'"{width} {height} {len(colours)} 2",']
    lines += [f'"{key} c #{c.hex()}",' for c, key in zip(colours, keys)]
    rows = ['"' + "".join(key_of[p] for p in pixels[y * width:(y + 1) * width]) + '"'
            for y in range(height)]
    lines += [r + "," for r in rows[:-1]] + [rows[-1]]
    lines.append("};")
    path.write_text("\n".join(lines) + "\n")
    return len(colours)


# The window icon's sizes: the title bar's and the task switcher's, at each
# display scale; 32 x 32 is the standard one.
WINDOW_ICON_SIZES = (16, 24, 32, 48, 64)


def main():
    icon32 = draw_icon(32)
    for size in WINDOW_ICON_SIZES:
        suffix = "" if size == 32 else f"_{size}"
        write_icon_xpm(draw_icon(size), HERE / f"app_icon{suffix}.xpm", f"app_icon{suffix}_xpm")
    write_ico([icon32, draw_icon(16)], HERE / "kv25time.ico")
    (HERE / "icons").mkdir(exist_ok=True)
    for size in (16, 24, 32, 48, 64, 128, 256):
        (HERE / "icons" / f"kv25time-{size}.png").write_bytes(png_bytes(draw_icon(size)))
    for percent in BANNER_SCALES:
        suffix = "" if percent == 100 else f"_{percent}"
        colours = write_banner_xpm(HERE / f"banner{suffix}.xpm", f"banner{suffix}_xpm", percent)
        print(f"banner at {percent} %:", banner_size(percent), colours, "colours")


if __name__ == "__main__":
    main()
