"""Night skies: a deep graded sky, stars of many magnitudes, optionally a Milky Way band with
dust lanes, a thin aurora, and a dark ridge along the bottom."""

import numpy as np

from . import canvas as cv


def _stars(size, rng, count):
    field = np.zeros((size, size))
    xs = rng.uniform(0, size, count)
    ys = rng.uniform(0, size, count)
    # Few bright stars, many faint ones.
    mags = rng.pareto(2.2, count) * 0.25 + 0.05
    ix, iy = xs.astype(int), ys.astype(int)
    np.add.at(field, (iy, ix), np.minimum(mags, 6))
    sharp = cv.blur(field, 0.7)
    halo = cv.blur(field * (field > 0.8), 3.0) * 0.5
    return sharp * 2.0 + halo


def render(size: int, rng: np.random.Generator, p: dict):
    x, y = cv.grid(size)
    stops = cv.palette(p["sky"])
    pos = np.linspace(0, 1, len(stops))
    lin = np.stack([np.interp(y, pos, [s[c] for s in stops]) for c in range(3)], axis=-1)
    if p.get("milky"):
        angle = np.radians(float(p.get("angle", 35)))
        d = (x - 0.5) * np.sin(angle) - (y - 0.5) * np.cos(angle)
        band = np.exp(-(d / 0.16) ** 2)
        cloud = cv.fbm(size, 6, rng, octaves=6)
        dust = cv.smoothstep(0.45, 0.8, cv.fbm(size, 9, rng, octaves=5)) * np.exp(-(d / 0.07) ** 2)
        glow = band * (0.4 + 0.6 * cloud) * (1 - 0.75 * dust)
        tint = cv.hex_rgb(p.get("band", "#c9b8d8"))
        lin = lin + tint * (glow * float(p.get("milky_strength", 0.12)))[..., None]
        stars = _stars(size, rng, int(p.get("stars", 2200))) * (0.6 + 0.9 * band)
    else:
        stars = _stars(size, rng, int(p.get("stars", 2200)))
    if "aurora" in p:
        col = cv.hex_rgb(p["aurora"])
        ph1, ph2 = rng.uniform(0, 2 * np.pi, 2)
        wave = float(p.get("aurora_y", 0.42)) + 0.08 * np.sin(x * 5.0 + ph1) + 0.04 * np.sin(x * 11.0 + ph2)
        curtain = np.exp(-((y - wave) / 0.05) ** 2) * 0.6 + cv.smoothstep(wave, wave - 0.25, y) * \
            cv.smoothstep(wave - 0.35, wave - 0.05, y) * 0.5
        rays = 0.55 + 0.45 * cv.fbm(size, 3, rng, octaves=3)[0][None, :]
        lin = lin + col * (curtain * rays * float(p.get("aurora_strength", 0.25)))[..., None]
    lin = lin + np.clip(stars, 0, 1.5)[..., None] * cv.hex_rgb(p.get("star", "#fff6ea"))
    if p.get("ridge"):
        ridge = 0.88 + 0.05 * (cv.fbm(size, 3, rng, octaves=5)[0] - 0.5) * 2
        ridge = ridge + 0.03 * np.sin(x[0] * 3.1 + 0.7)
        ground = cv.smoothstep(ridge[None, :] - 1.5 / size, ridge[None, :] + 1.5 / size, y)
        lin = cv.mix(lin, cv.hex_rgb(p.get("ground", "#05070d")), ground)
    lin = lin * cv.vignette(size, float(p.get("vignette", 0.25)))[..., None]
    return cv.to_image(lin, rng, float(p.get("grain", 1.5)))
