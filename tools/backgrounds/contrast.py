"""Measured legibility of the viewer's quote colours over a background.

The text is drawn in the renderer's usual way, blended in sRGB at its opacity, so the colour a
reader sees depends on the pixel under it; each pixel of the central area is compared with the
blend of the text over it using the WCAG 2 contrast ratio. The image is first reduced to cells of
about a text stroke, since a stroke covers a little area rather than one pixel.
"""

from dataclasses import dataclass

import numpy as np
from PIL import Image

from colour_tables import QuoteColour

CENTRAL = 0.70       # the quote block sits in the central 70 % of the card
CELLS = 128          # 1024 px / 128 = 8 px cells, about one stroke of the base quote size
AA_NORMAL = 4.5      # WCAG AA for body text
AA_LARGE = 3.0       # WCAG AA for large text; quotes are 30+ units, the author half of that


def _linear(srgb: np.ndarray) -> np.ndarray:
    c = srgb / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def luminance(srgb: np.ndarray) -> np.ndarray:
    lin = _linear(srgb.astype(np.float64))
    return lin[..., 0] * 0.2126 + lin[..., 1] * 0.7152 + lin[..., 2] * 0.0722


def ratio(l1: np.ndarray, l2: np.ndarray) -> np.ndarray:
    hi, lo = np.maximum(l1, l2), np.minimum(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def central_cells(img: Image.Image) -> np.ndarray:
    """The central area as an array of stroke-sized cells (float sRGB, 0..255)."""
    small = img.convert("RGB").resize((CELLS, CELLS), Image.BOX)
    a = np.asarray(small, dtype=np.float64)
    m = int(round(CELLS * (1 - CENTRAL) / 2))
    return a[m:CELLS - m, m:CELLS - m]


def text_ratios(cells: np.ndarray, text: tuple, opacity: float) -> np.ndarray:
    fg = opacity * np.asarray(text, dtype=np.float64) + (1 - opacity) * cells
    return ratio(luminance(fg), luminance(cells))


@dataclass
class Legibility:
    quote_aa: float        # share of the central area where the quote reaches 4.5:1
    quote_large: float     # ... where it reaches 3:1
    quote_p10: float       # 10th percentile of the quote's ratio
    quote_median: float
    author_large: float    # share where the author line reaches its target (author_target)
    busyness: float        # mean local luminance spread at stroke scale, 0 (flat) .. ~0.3
    mean_luminance: float


def measure(img: Image.Image, colour: QuoteColour) -> Legibility:
    cells = central_cells(img)
    q = text_ratios(cells, colour.text, colour.quote_opacity)
    a = text_ratios(cells, colour.text, colour.author_opacity) >= author_target(colour)
    lum = luminance(cells)
    # Spread of luminance over 3x3 cell windows (about a letter): what makes a shadow worth it.
    pad = np.pad(lum, 1, mode="edge")
    win = np.stack([pad[y:y + lum.shape[0], x:x + lum.shape[1]] for y in range(3) for x in range(3)])
    busy = float(np.mean(win.max(axis=0) - win.min(axis=0)))
    return Legibility(
        quote_aa=float(np.mean(q >= AA_NORMAL)),
        quote_large=float(np.mean(q >= AA_LARGE)),
        quote_p10=float(np.percentile(q, 10)),
        quote_median=float(np.median(q)),
        author_large=float(np.mean(a)),
        busyness=busy,
        mean_luminance=float(lum.mean()),
    )


def author_target(colour: QuoteColour) -> float:
    """3:1, or less where the author's colour cannot reach it even on the ideal background.

    The author line is secondary text, drawn at 0.54 or 0.7 opacity; a light colour such as the
    brown of the colour table reaches barely 3:1 on pure white at 0.54, so for it the picture is
    asked only not to take much away (85 % of the ratio it would have on white, or on black).
    """
    ideal = np.full((1, 1, 3), 255.0 if colour.dark_text else 0.0)
    best = float(text_ratios(ideal, colour.text, colour.author_opacity)[0, 0])
    return min(AA_LARGE, 0.85 * best)


# What a placement must reach. Without a shadow the text stands on the picture alone, so it needs
# body-text contrast nearly everywhere; with one, the shadow's edge carries the busy spots, and the
# large-text level must hold nearly everywhere, with body-text contrast over at least half. The
# author line has no shadow and must reach its target over most of the area in either case.
MOST = 0.90
HALF = 0.50
AUTHOR_SHARE = 0.70


def failures(m: Legibility, colour: QuoteColour) -> list[str]:
    out = []
    if colour.shadow is None:
        if m.quote_aa < MOST:
            out.append(f"quote reaches {AA_NORMAL}:1 over only {m.quote_aa:.0%} of the centre")
    else:
        if m.quote_large < MOST:
            out.append(f"quote reaches {AA_LARGE}:1 over only {m.quote_large:.0%} of the centre")
        if m.quote_aa < HALF:
            out.append(f"quote reaches {AA_NORMAL}:1 over only {m.quote_aa:.0%} of the centre")
    if m.author_large < AUTHOR_SHARE:
        out.append(f"author reaches {author_target(colour):.1f}:1 over only {m.author_large:.0%} "
                   "of the centre")
    return out
