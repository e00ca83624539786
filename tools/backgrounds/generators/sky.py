"""Skies: a graded sky with soft, lit clouds, optionally a low sun's glow."""

import numpy as np
from PIL import Image

from . import canvas as cv


def _cloud_density(size, rng, cells, stretch):
    """Fractal noise flattened horizontally, as clouds seen at a slant are wider than tall."""
    n = cv.fbm(size, cells, rng, octaves=6, gain=0.52)
    w = max(2, int(size / stretch))
    band = Image.fromarray(n[:, :w].astype(np.float32), mode="F").resize((size, size), Image.BICUBIC)
    return np.asarray(band, dtype=np.float64)


def render(size: int, rng: np.random.Generator, p: dict):
    x, y = cv.grid(size)
    stops = cv.palette(p["sky"])  # from the top of the square down to the horizon
    t = y ** float(p.get("curve", 1.0))
    pos = np.linspace(0, 1, len(stops))
    lin = np.stack([np.interp(t, pos, [s[c] for s in stops]) for c in range(3)], axis=-1)
    if "sun" in p:
        sx, sy = (float(v) for v in p["sun"].split(":"))
        glow = cv.hex_rgb(p.get("glow", "#ffd9a0"))
        d = np.hypot(x - sx, (y - sy) * 1.3)
        lin = lin + glow * (0.9 * np.exp(-(d / 0.08) ** 2) + 0.35 * np.exp(-(d / 0.35) ** 2))[..., None]
    cover = float(p.get("cover", 0.5))
    dens = _cloud_density(size, rng, float(p.get("cells", 3)), float(p.get("stretch", 2.2)))
    # Clouds thin out towards the top, where the sky is seen straight up.
    dens = dens * (0.75 + 0.25 * y) if p.get("thin_top", True) else dens
    alpha = cv.smoothstep(1 - cover, 1 - cover + float(p.get("soft", 0.25)), dens)
    # Light from above: where density falls off going up, the cloud is lit; below, in shadow.
    shift = max(1, size // 90)
    lit = np.clip((dens - np.roll(dens, shift, axis=0)) * 6 + 0.5, 0, 1)
    c_light, c_shade = cv.hex_rgb(p.get("light", "#ffffff")), cv.hex_rgb(p.get("shade", "#9fb0c8"))
    cloud = cv.mix(c_shade, c_light, cv.smoothstep(0.15, 0.85, lit * 0.6 + dens * 0.4))
    lin = cv.mix(lin, cloud, alpha * float(p.get("opacity", 0.95)))
    if "dim" in p:
        lin = lin * float(p["dim"])
    lin = lin * cv.vignette(size, float(p.get("vignette", 0.1)))[..., None]
    return cv.to_image(lin, rng, float(p.get("grain", 2.0)))
