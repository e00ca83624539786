"""The contact sheet: every background as a thumbnail with the sample quote in the colours the
viewer picks for it, and its number, for judging the set by eye."""

from PIL import Image, ImageDraw, ImageFont

import quote_card
from colour_tables import quote_colour

THUMB = 200
GAP = 10
LABEL = 24
COLUMNS = 12


def build(images: dict, font_file: str, failing: set = frozenset()) -> Image.Image:
    numbers = sorted(images)
    rows = -(-len(numbers) // COLUMNS)
    header = 56
    w = COLUMNS * (THUMB + GAP) + GAP
    h = header + rows * (THUMB + LABEL + GAP) + GAP
    sheet = Image.new("RGB", (w, h), (244, 242, 238))
    d = ImageDraw.Draw(sheet)
    title_font = ImageFont.truetype(font_file, 26)
    label_font = ImageFont.truetype(font_file, 16)
    d.text((GAP, 14), "Velmora backgrounds 1-134, with the text colour and shadow the viewer gives each",
           font=title_font, fill=(40, 40, 40))
    for i, n in enumerate(numbers):
        x = GAP + (i % COLUMNS) * (THUMB + GAP)
        y = header + (i // COLUMNS) * (THUMB + LABEL + GAP)
        card = quote_card.render(images[n], quote_colour(n), font_file)
        sheet.paste(card.resize((THUMB, THUMB), Image.LANCZOS), (x, y))
        c = quote_colour(n)
        tag = f"{n}" + ("  shadow" if c.shadow else "") + ("  FAILS" if n in failing else "")
        d.text((x + 2, y + THUMB + 3), tag, font=label_font,
               fill=(190, 30, 30) if n in failing else (60, 60, 60))
    return sheet
