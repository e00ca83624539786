"""Grain over gradients: soft mesh gradients of a few colours, warped a little so that the colour
fields look brushed rather than computed, with a film grain and a light vignette."""

import numpy as np

from . import canvas as cv


def mesh_field(size: int, colours: list, rng: np.random.Generator, warp: float = 0.08,
               spread: float = 0.55) -> np.ndarray:
    """Colour field blended between `colours` placed at random points (the first is the ground)."""
    x, y = cv.grid(size)
    # Warp the coordinates with slow noise: organic, non-circular colour boundaries.
    x = x + warp * (cv.fbm(size, 2, rng, octaves=3) - 0.5)
    y = y + warp * (cv.fbm(size, 2, rng, octaves=3) - 0.5)
    weights, cols = [np.full((size, size), 0.35)], [colours[0]]
    for c in colours[1:]:
        px, py = rng.uniform(0.0, 1.0), rng.uniform(0.0, 1.0)
        r = spread * rng.uniform(0.75, 1.25)
        weights.append(np.exp(-((x - px) ** 2 + (y - py) ** 2) / (r * r)))
        cols.append(c)
    w = np.stack(weights)
    w = w ** 2.2  # sharper than a plain average, softer than a Voronoi cut
    w /= w.sum(axis=0)
    return np.tensordot(w.transpose(1, 2, 0), np.stack(cols), axes=([2], [0]))


def linear_field(size: int, colours: list, angle: float) -> np.ndarray:
    x, y = cv.grid(size)
    a = np.radians(angle)
    t = (x - 0.5) * np.sin(a) + (y - 0.5) * np.cos(a)
    t = (t - t.min()) / (t.max() - t.min())
    stops = np.linspace(0, 1, len(colours))
    out = np.zeros((size, size, 3))
    for c in range(3):
        out[..., c] = np.interp(t, stops, [col[c] for col in colours])
    return out


def render(size: int, rng: np.random.Generator, p: dict):
    colours = cv.palette(p["colours"])
    if p.get("style", "mesh") == "linear":
        lin = linear_field(size, colours, float(p.get("angle", 0)))
    else:
        lin = mesh_field(size, colours, rng, float(p.get("warp", 0.08)), float(p.get("spread", 0.55)))
    lin = lin * cv.vignette(size, float(p.get("vignette", 0.15)))[..., None]
    return cv.to_image(lin, rng, float(p.get("grain", 3.0)))
