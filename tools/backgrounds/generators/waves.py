"""Waves: layered, softly shaded bands like a sea or dunes seen from afar, or flowing contour
lines; both in a small designed palette."""

import numpy as np

from . import canvas as cv


def _layers(size, rng, p):
    x, y = cv.grid(size)
    cols = cv.palette(p["colours"])  # sky first, then the bands from far to near
    sky_top = cv.hex_rgb(p["top"]) if "top" in p else cols[0]
    lin = cv.mix(sky_top, cols[0], y[..., None] ** 1.2)
    bands = cols[1:]
    amp = float(p.get("amp", 0.035))
    start, end = float(p.get("start", 0.35)), float(p.get("end", 0.92))
    freq = float(p.get("freq", 1.3))
    for k, col in enumerate(bands):
        base = start + (end - start) * k / max(1, len(bands) - 1)
        f = freq * rng.uniform(0.8, 1.3) * (1 + 0.25 * k)
        ph1, ph2 = rng.uniform(0, 2 * np.pi, 2)
        xs = x[0]
        curve = base + amp * (1 + 0.4 * k) * (0.65 * np.sin(2 * np.pi * f * xs + ph1)
                                              + 0.35 * np.sin(2 * np.pi * 2.7 * f * xs + ph2))
        curve = curve[None, :]
        depth = y - curve
        inside = cv.smoothstep(-1.2 / size, 1.2 / size, depth)
        # Each band is lighter at its crest and deepens downwards; the band above casts a
        # soft shadow just under its own edge.
        shade = 1.0 + float(p.get("crest", 0.25)) * np.exp(-np.maximum(depth, 0) / 0.025) \
            - 0.22 * cv.smoothstep(0.0, 0.25, depth)
        band = col * np.clip(shade, 0.4, 1.6)[..., None]
        shadow = 1 - 0.25 * np.exp(-np.maximum(-depth, 0) / 0.012) * (1 - inside)
        lin = lin * np.where(depth < 0, shadow, 1.0)[..., None]
        lin = cv.mix(lin, band, inside)
    return lin


def _contours(size, rng, p):
    x, y = cv.grid(size)
    cols = cv.palette(p["colours"])
    ground = cv.mix(cols[0], cols[1], cv.smoothstep(0, 1, (x + y) / 2)[..., None])
    field = cv.fbm(size, float(p.get("cells", 2.2)), rng, octaves=4, gain=0.45)
    n = float(p.get("lines", 18))
    # Half a step of offset: the noise is clipped at its extremes, and those flat plateaus must
    # fall between two lines, not on one.
    v = field * n + 0.5
    frac = np.abs(v - np.round(v))                       # 0 on a line
    # Line width follows the field's slope so that every line is as wide on screen; where the
    # field is nearly flat the slope is floored, or the line would widen into a blot.
    slope = np.maximum(np.hypot(*np.gradient(v)), 0.02)
    width = np.minimum(slope * float(p.get("width", 1.8)), 0.2)
    line = cv.smoothstep(width, 0.0, frac)
    lin = cv.mix(ground, cols[2], line * float(p.get("opacity", 0.6)))
    return lin


def render(size: int, rng: np.random.Generator, p: dict):
    lin = _contours(size, rng, p) if p.get("style") == "contours" else _layers(size, rng, p)
    if "dim" in p:
        lin = lin * float(p["dim"])
    lin = lin * cv.vignette(size, float(p.get("vignette", 0.12)))[..., None]
    return cv.to_image(lin, rng, float(p.get("grain", 2.5)))
