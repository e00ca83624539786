"""Draws a sample quote over a background the way the viewer lays it out and colours it: centred,
wrapping at 0.85 of the card, the author below at half size, and the shadow 2.5 units lower."""

from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

from colour_tables import QuoteColour

CARD = 768                      # the card's side in layout units on a 768-unit-wide screen
BASE_SIZE = 77                  # the base quote size there (width / 10, rounded up)
SHADOW_DROP = 2.5
SAMPLE_QUOTE = "Mentre si rimanda, la vita passa."
SAMPLE_AUTHOR = "Seneca"
FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def font_path(repo: Path) -> str:
    roboto = repo / "assets" / "fonts" / "Roboto-Regular.ttf"
    return str(roboto) if roboto.exists() else FALLBACK_FONT


def _wrap(draw, text, font, width):
    lines, line = [], ""
    for word in text.split():
        trial = f"{line} {word}".strip()
        if line and draw.textlength(trial, font=font) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + ([line] if line else [])


def _block(draw, text, font, width):
    lines = _wrap(draw, text, font, width)
    step = font.size * 1.18
    return lines, step, step * len(lines)


def _draw_lines(layer, lines, font, step, top, fill, centre_x, offset=0.0):
    d = ImageDraw.Draw(layer)
    for i, line in enumerate(lines):
        d.text((centre_x, top + offset + i * step), line, font=font, fill=fill, anchor="ma")


def render(background: Image.Image, colour: QuoteColour, font_file: str,
           quote: str = SAMPLE_QUOTE, author: str = SAMPLE_AUTHOR) -> Image.Image:
    """The card at CARD x CARD units (pixels), with the quote drawn over it."""
    card = background.convert("RGB").resize((CARD, CARD), Image.LANCZOS).convert("RGBA")
    probe = ImageDraw.Draw(card)
    size, width = BASE_SIZE, 0.85 * CARD
    while True:
        qf = ImageFont.truetype(font_file, size)
        af = ImageFont.truetype(font_file, max(1, size // 2))
        qlines, qstep, qh = _block(probe, quote, qf, width)
        alines, astep, ah = _block(probe, author, af, width)
        h = qh + 0.7 * size + ah
        if h <= 0.9 * CARD or size <= 8:
            break
        size -= 2
    top = CARD / 2 - h / 2
    cx = CARD / 2

    def layer_with(lines, font, step, y, rgb, opacity, offset=0.0):
        layer = Image.new("RGBA", card.size, rgb + (0,))
        _draw_lines(layer, lines, font, step, y, rgb + (round(255 * opacity),), cx, offset)
        return layer

    if colour.shadow is not None:
        card = Image.alpha_composite(card, layer_with(qlines, qf, qstep, top, colour.shadow,
                                                      colour.shadow_opacity, SHADOW_DROP))
    card = Image.alpha_composite(card, layer_with(qlines, qf, qstep, top, colour.text,
                                                  colour.quote_opacity))
    card = Image.alpha_composite(card, layer_with(alines, af, astep, top + qh + 0.7 * size,
                                                  colour.text, colour.author_opacity))
    return card.convert("RGB")
