#!/usr/bin/python3
"""Renders docs/font-specimen.png: every quote font in stepping order, then the interface fonts."""
import argparse
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

# The quote fonts in the order the viewer's font button steps through them.
QUOTE_FONTS = [
    "Sansita-Italic.ttf", "spartanmb.otf", "hoeflertext_bold.ttf", "MontserratLight.ttf",
    "CaveatBrush-Regular.ttf", "impactlabelreversed.ttf", "Comfortaa-Regular.ttf",
    "AlexBrush-Regular.ttf", "Chewy.ttf", "Eager Naturalist.ttf", "GloriaHallelujah.ttf",
    "Pacifico", "specialelite_regular.ttf", "GochiHand-Regular.ttf", "proximanova-extrabold.otf",
    "CinzelDecorative-Regular.ttf", "HomemadeApple-Regular.ttf", "Oswald-Medium.ttf",
]
UI_FONTS = ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf", "Lato-Regular.ttf",
            "AlexBrush-Regular.ttf"]
SAMPLE = "È l’ora di ricominciare: “perché no?” … – àèéìòù «Ù»"

WIDTH = 1500
MARGIN = 40
SAMPLE_SIZE = 42
LABEL_SIZE = 20
INK = (33, 33, 33)
DIM = (117, 117, 117)
RULE = (224, 224, 224)


def read_tsv(path: Path, width: int) -> dict[str, list[str]]:
    rows = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            cols = (line.split("\t") + [""] * width)[:width]
            rows[cols[0]] = cols[1:]
    return rows


def render(root: Path, out: Path) -> None:
    fonts_dir = root / "assets/fonts"
    mapping = {name: cols[0] for name, cols in read_tsv(fonts_dir / "fonts.tsv", 2).items()}
    stands_for = {name: cols[5] for name, cols in
                  read_tsv(Path(__file__).with_name("sources.tsv"), 7).items()}
    label_font = ImageFont.truetype(str(fonts_dir / mapping["Roboto-Regular.ttf"]), LABEL_SIZE)
    head_font = ImageFont.truetype(str(fonts_dir / mapping["Roboto-Medium.ttf"]), 30)

    blocks = [("Quote fonts, in stepping order", QUOTE_FONTS), ("Interface fonts", UI_FONTS)]
    rows = []  # (kind, payload, height)
    for title, names in blocks:
        rows.append(("head", title, 70))
        for number, name in enumerate(names, 1):
            font = ImageFont.truetype(str(fonts_dir / mapping[name]), SAMPLE_SIZE)
            top, bottom = font.getbbox(SAMPLE, anchor="ls")[1::2]
            rows.append(("font", (number, name, font, -top), LABEL_SIZE + 18 + bottom - top + 26))
    height = MARGIN * 2 + sum(r[2] for r in rows)

    image = Image.new("RGB", (WIDTH, height), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    y = MARGIN
    for kind, payload, row_height in rows:
        if kind == "head":
            draw.text((MARGIN, y + 20), payload, font=head_font, fill=INK)
        else:
            number, name, font, ascent = payload
            label = f"{number:>2}   {name}   ·   file {mapping[name]}"
            if stands_for.get(name):
                label += f"   (open stand-in for {stands_for[name]})"
            draw.text((MARGIN, y), label, font=label_font, fill=DIM)
            draw.text((MARGIN, y + LABEL_SIZE + 14 + ascent), SAMPLE, font=font, fill=INK, anchor="ls")
            draw.line((MARGIN, y + row_height - 8, WIDTH - MARGIN, y + row_height - 8), fill=RULE)
        y += row_height
    out.parent.mkdir(parents=True, exist_ok=True)
    image.save(out, optimize=True)
    print(f"specimen: {out} ({WIDTH} x {height})")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True, help="repository root")
    args = parser.parse_args()
    render(args.root, args.root / "docs/font-specimen.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
