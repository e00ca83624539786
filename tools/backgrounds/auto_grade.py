"""Finds the gentlest grade under which a picture holds its placement.

A grade step written `roll=auto` or `lift=auto` is settled here: the strengths are tried from the
lightest touch to the strongest allowed, each judged by the same checks as the finished set (with a
small margin, since the JPEG and the full-size grade differ a little from this trial), and the
first that holds is used. When even the strongest does not hold, the picture is left at that
strength and the final check reports it.
"""

from PIL import Image

import checks
import contrast
import photo_crops
from colour_tables import QuoteColour

# From no change to the strongest grade we accept before a picture counts as the wrong one.
ROLL_STEPS = (None, 3.0, 2.0, 1.5, 1.2, 1.0, 0.85, 0.7, 0.6, 0.5, 0.42, 0.36, 0.3, 0.26, 0.22)
LIFT_STEPS = (None, 3.0, 2.0, 1.5, 1.2, 1.0, 0.85, 0.7, 0.6, 0.5, 0.42)
MARGIN = 0.03
TRIAL_SIDE = 256


def _holds(img: Image.Image, colour: QuoteColour) -> bool:
    m = contrast.measure(img, colour)
    padded = contrast.Legibility(
        quote_aa=m.quote_aa - MARGIN, quote_large=m.quote_large - MARGIN,
        quote_p10=m.quote_p10, quote_median=m.quote_median,
        author_large=m.author_large - MARGIN, busyness=m.busyness,
        mean_luminance=m.mean_luminance)
    return not contrast.failures(padded, colour)


def settle(square: Image.Image, steps: str, colour: QuoteColour) -> str:
    """`steps` with any `auto` strength replaced by the chosen number (or the step dropped)."""
    parts = [p.strip() for p in steps.split(";") if p.strip() and p.strip() != "-"]
    auto = [i for i, p in enumerate(parts) if p.endswith("=auto")]
    if not auto:
        return steps
    if len(auto) > 1:
        raise ValueError(f"grade {steps!r}: only one step can be auto")
    i = auto[0]
    key = parts[i].split("=")[0]
    candidates = {"roll": ROLL_STEPS, "lift": LIFT_STEPS}.get(key)
    if candidates is None:
        raise ValueError(f"grade {steps!r}: {key} cannot be auto")
    trial = square.resize((TRIAL_SIDE, TRIAL_SIDE), Image.BOX)
    chosen = candidates[-1]
    for value in candidates:
        step = [] if value is None else [f"{key}={value:g}"]
        attempt = ";".join(parts[:i] + step + parts[i + 1:]) or "-"
        if _holds(photo_crops.grade(trial, attempt), colour):
            chosen = value
            break
    step = [] if chosen is None else [f"{key}={chosen:g}"]
    return ";".join(parts[:i] + step + parts[i + 1:]) or "-"
