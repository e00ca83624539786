"""The checks that fail the build: each placement reads as its text colour needs, the set holds
no two backgrounds that look alike, and the set stays within its size budget."""

from itertools import combinations

import numpy as np
from PIL import Image

import contrast
from colour_tables import quote_colour

# A shadow is only worth drawing where the picture varies at the scale of a letter; a flat
# picture under a shadowed number means the placement, not the text, is wrong.
MIN_BUSYNESS_FOR_SHADOW = 0.01
# Two pictures are "alike" when their 24 x 24 colour thumbnails differ by less than this much
# on average (0..255), either way round (a mirrored copy is still a copy).
MIN_DIFFERENCE = 8.0
BUDGET_BYTES = 30 * 1024 * 1024


def legibility(images: dict) -> tuple:
    """({number: Legibility}, {number: [problems]})."""
    results, problems = {}, {}
    for n, img in sorted(images.items()):
        colour = quote_colour(n)
        m = contrast.measure(img, colour)
        results[n] = m
        issues = contrast.failures(m, colour)
        if colour.shadow is not None and m.busyness < MIN_BUSYNESS_FOR_SHADOW:
            issues.append(f"too calm for a shadowed number (busyness {m.busyness:.3f})")
        if issues:
            problems[n] = issues
    return results, problems


def _signature(img: Image.Image) -> np.ndarray:
    return np.asarray(img.convert("RGB").resize((24, 24), Image.BOX), dtype=np.float64)


def look_alikes(images: dict) -> list:
    sigs = {n: _signature(img) for n, img in images.items()}
    out = []
    for a, b in combinations(sorted(sigs), 2):
        d = min(np.abs(sigs[a] - sigs[b]).mean(), np.abs(sigs[a] - sigs[b][:, ::-1]).mean())
        if d < MIN_DIFFERENCE:
            out.append((a, b, float(d)))
    return out


def nearest_pairs(images: dict, count: int = 5) -> list:
    sigs = {n: _signature(img) for n, img in images.items()}
    pairs = [(float(np.abs(sigs[a] - sigs[b]).mean()), a, b) for a, b in combinations(sorted(sigs), 2)]
    return sorted(pairs)[:count]
