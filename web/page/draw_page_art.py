#!/usr/bin/python3
"""Draws what the web page needs besides the app's own assets into web/page/art/: the home-screen
icons of the manifest (192 and 512 pixels, and a maskable 512 whose mark keeps to the middle 80 %
that every mask leaves) and photo_tints.tsv, each photo's colours at its top and bottom, from which
the page paints a photo's gradient while the photo itself is still on its way.

Run it after the logo or the photos change (it needs the asset tools: VELMORA_ASSET_TOOLS=1
scripts/setup.sh): /usr/bin/python3 web/page/draw_page_art.py
"""
import hashlib
import sys
from pathlib import Path

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools/artwork"))

from PIL import Image  # noqa: E402
import canvas  # noqa: E402
from draw_artwork import quote_pair  # noqa: E402

BACKGROUND = (33, 33, 33, 255)  # the manifest's theme colour
WHITE = (255, 255, 255, 255)


def icon(pixels: int, mark_share: float) -> canvas.Canvas:
    """The app's mark (a ring around an opening quotation) on the theme colour, filling the
    square; the mark's ring spans `mark_share` of the side."""
    units = pixels / canvas.SCALE
    c = canvas.Canvas(units, units)
    c.rounded_rect((0, 0, units, units), radius=0, fill=BACKGROUND)
    r = units * mark_share / 2
    c.ring(units / 2, units / 2, r, r * 0.11, WHITE)
    quote_pair(c, units / 2 + r * 0.02, units / 2 - r * 0.02, r * 0.24, opening=True)
    return c


def tints(out: Path) -> None:
    """One line a photo: its number, the sha256 of the file (first 12 digits), and the mean
    colour of its top and of its bottom sixth as RRGGBB."""
    lines = []
    for photo in sorted((root / "assets").glob("img*.jpg"), key=lambda p: int(p.stem[3:])):
        data = photo.read_bytes()
        im = Image.open(photo).convert("RGB")
        w, h = im.size
        band = max(1, h // 6)
        colours = []
        for box in ((0, 0, w, band), (0, h - band, w, h)):
            r, g, b = im.crop(box).resize((1, 1), Image.Resampling.BOX).getpixel((0, 0))
            colours.append(f"{r:02x}{g:02x}{b:02x}")
        lines.append(f"{photo.stem[3:]}\t{hashlib.sha256(data).hexdigest()[:12]}\t{colours[0]}\t{colours[1]}")
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main() -> int:
    out = root / "web/page/art"
    out.mkdir(parents=True, exist_ok=True)
    # Full-bleed icons draw the ring large; the maskable one keeps it inside the safe circle.
    for name, pixels, share in (("icon-192.png", 192, 0.78), ("icon-512.png", 512, 0.78),
                                ("icon-maskable-512.png", 512, 0.56)):
        icon(pixels, share).save(out / name)
    tints(out / "photo_tints.tsv")
    print(f"page art: icons and photo tints in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
