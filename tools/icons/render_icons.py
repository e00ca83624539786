#!/usr/bin/python3
"""Renders the app's icons from the Material icon font into assets/icon-font/<name>.png.

Every icon is white on transparent, so a screen can tint it to any colour, and is rendered at
twice the size it is laid out at, so it stays sharp on dense screens.
"""
import argparse
import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

FONT = Path("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")
CODEPOINTS = Path("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")
SCALE = 2

APP_BAR = 38      # icons of the app bars
ROW = 48          # icons inside list rows and text fields
ACTION = 64       # the viewer's action icons and other "-big" icons

# file name -> (Material glyph, layout size in content units)
ICONS = {
    "arrow_back": ("arrow_back", APP_BAR),
    "more_vert": ("more_vert", APP_BAR),
    "palette": ("palette", APP_BAR),
    "notification": ("notifications", APP_BAR),
    "done": ("done", APP_BAR),
    "closeImgSelect": ("close", APP_BAR),
    "close": ("close", APP_BAR),
    "search": ("search", ROW),
    "star": ("star", ROW),
    "description": ("description", ROW),
    "visibility": ("visibility", ROW),
    "edit": ("edit", ROW),
    "check_box": ("check_box", ROW),
    "check_box_outline_blank": ("check_box_outline_blank", ROW),
    "radio_button_checked": ("radio_button_checked", ROW),
    "radio_button_unchecked": ("radio_button_unchecked", ROW),
    "share-big": ("share", ACTION),
    "star_outlined-big": ("star_border", ACTION),
    "star-big": ("star", ACTION),
    "save-big": ("save", ACTION),
    "img-select-big": ("image", ACTION),
    "short_text-big": ("short_text", ACTION),
    "font-big": ("text_fields", ACTION),
    "content_copy-big": ("content_copy", ACTION),
    "shuffle-big": ("shuffle", ACTION),
    "navigate_before-big": ("navigate_before", ACTION),
    "navigate_next-big": ("navigate_next", ACTION),
    # Points left. Display rotation is clockwise on screen, so the picker's top arrow (turned by
    # 90 degrees) points up and its bottom arrow (turned by 270 degrees) points down.
    "firstItem": ("chevron_left", ACTION),
}


def read_codepoints(path: Path) -> dict[str, int]:
    pairs = re.findall(r'^\s*"([a-z0-9_]+)":\s*([0-9a-f]+),?\s*$', path.read_text(), re.M)
    if not pairs:
        raise SystemExit(f"icons: error: no codepoints found in {path}")
    return {name: int(code, 16) for name, code in pairs}


def render(glyph: str, pixels: int) -> Image.Image:
    # The font's em square is the icon's 24-unit design grid (ascent = em, no descent), so a
    # font size equal to the image size puts the glyph exactly where Material's padding wants it.
    font = ImageFont.truetype(str(FONT), pixels)
    mask = Image.new("L", (pixels, pixels), 0)
    ImageDraw.Draw(mask).text((0, 0), glyph, font=font, fill=255, anchor="la")
    icon = Image.new("RGBA", (pixels, pixels), (255, 255, 255, 0))
    icon.putalpha(mask)
    return icon


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, required=True, help="repository root")
    args = parser.parse_args()
    codepoints = read_codepoints(CODEPOINTS)
    out = args.root / "assets/icon-font"
    out.mkdir(parents=True, exist_ok=True)
    for name, (glyph, size) in ICONS.items():
        if glyph not in codepoints:
            print(f"icons: error: {name}: Material has no glyph {glyph!r}", file=sys.stderr)
            return 1
        icon = render(chr(codepoints[glyph]), size * SCALE)
        if icon.getchannel("A").getbbox() is None:
            print(f"icons: error: {name}: glyph {glyph!r} rendered empty", file=sys.stderr)
            return 1
        icon.save(out / f"{name}.png", optimize=True)
    for stale in out.glob("*.png"):
        if stale.stem not in ICONS:
            stale.unlink()
    credits = (args.root / "assets/CREDITS.md").read_text(encoding="utf-8")
    uncredited = [n for n in ICONS if f"`{n}.png`" not in credits]
    if uncredited:
        print(f"icons: error: assets/CREDITS.md does not credit {', '.join(uncredited)}", file=sys.stderr)
        return 1
    print(f"icons: {len(ICONS)} icons in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
