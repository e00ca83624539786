"""Soft bokeh: out-of-focus points of light, in three depths, over a mesh gradient."""

import numpy as np

from . import canvas as cv
from .gradient import mesh_field


def _disc_layer(size, rng, count, rmin, rmax, colours, strength, soft):
    layer = np.zeros((size, size, 3))
    for _ in range(count):
        r = np.exp(rng.uniform(np.log(rmin), np.log(rmax))) * size
        cx, cy = rng.uniform(-0.05, 1.05) * size, rng.uniform(-0.05, 1.05) * size
        x0, x1 = int(max(cx - r - 2, 0)), int(min(cx + r + 3, size))
        y0, y1 = int(max(cy - r - 2, 0)), int(min(cy + r + 3, size))
        if x0 >= x1 or y0 >= y1:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1]
        d = np.hypot(xx + 0.5 - cx, yy + 0.5 - cy) / r
        edge = cv.smoothstep(1.0, 1.0 - soft, d)
        # Real lens discs are a little brighter at the rim and not quite even inside.
        body = 0.75 + 0.25 * cv.smoothstep(0.55, 0.98, d)
        # Most discs are faint and a few bright, as with real out-of-focus lights.
        col = colours[rng.integers(len(colours))] * strength * (0.15 + 0.85 * rng.random() ** 2.2)
        layer[y0:y1, x0:x1] += (edge * body)[..., None] * col
    return layer


def render(size: int, rng: np.random.Generator, p: dict):
    ground = mesh_field(size, cv.palette(p["ground"]), rng, spread=0.6)
    lights = cv.palette(p["lights"])
    strength = float(p.get("strength", 0.5))
    count = int(p.get("count", 60))
    scale = float(p.get("scale", 1.0))
    light = np.zeros_like(ground)
    # Far, middle and near planes: small and very soft, then fewer, larger, crisper discs.
    for share, rmin, rmax, soft, blur in ((0.55, 0.01, 0.03, 0.6, 6.0),
                                          (0.3, 0.025, 0.06, 0.25, 2.5),
                                          (0.15, 0.05, 0.11, 0.15, 1.5)):
        layer = _disc_layer(size, rng, max(1, int(count * share)), rmin * scale, rmax * scale,
                            lights, strength, soft)
        light += cv.blur(layer, blur * size / 1024)
    # The glow that bright lights leave in the air and the lens around them.
    light += cv.blur(light, 45 * size / 1024) * float(p.get("bloom", 0.6))
    if p.get("mask") == "band":
        # Lights gathered in a soft diagonal band, as when a string of lamps is thrown out of focus.
        x, y = cv.grid(size)
        d = np.abs((y - 0.5) - 0.45 * (x - 0.5) + float(p.get("offset", 0.0)))
        light *= (0.15 + 0.85 * cv.smoothstep(0.42, 0.05, d))[..., None]
    lin = 1 - (1 - ground) * (1 - np.clip(light, 0, 1))  # screen: light adds, never clips hard
    if "dim" in p:
        lin = lin * float(p["dim"])
    lin = lin * cv.vignette(size, float(p.get("vignette", 0.2)))[..., None]
    return cv.to_image(lin, rng, float(p.get("grain", 2.0)))
