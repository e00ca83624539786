"""Paper: the CC0 paper scans of mypaint-data-extras, tiled seamlessly to the square, optionally
re-tinted (their fibre kept, their colour changed) and lit softly from one side."""

import numpy as np
from PIL import Image

from . import canvas as cv


def _tile(texture: Image.Image, size: int, scale: float) -> np.ndarray:
    tex = texture.convert("RGB")
    if scale != 1.0:
        tex = tex.resize((max(8, round(tex.width * scale)), max(8, round(tex.height * scale))),
                         Image.LANCZOS)
    reps_x, reps_y = -(-size // tex.width), -(-size // tex.height)
    full = Image.new("RGB", (tex.width * reps_x, tex.height * reps_y))
    for j in range(reps_y):
        for i in range(reps_x):
            full.paste(tex, (i * tex.width, j * tex.height))
    a = np.asarray(full.crop((0, 0, size, size)), dtype=np.float64) / 255.0
    return np.where(a <= 0.04045, a / 12.92, ((a + 0.055) / 1.055) ** 2.4)


def render(size: int, rng: np.random.Generator, p: dict, texture: Image.Image):
    lin = _tile(texture, size, float(p.get("scale", 1.0)))
    if "tint" in p:
        # Keep the fibre as a relative modulation around the scan's mean, move the mean.
        lum = lin @ np.array([0.2126, 0.7152, 0.0722])
        detail = lum / max(lum.mean(), 1e-6)
        amount = float(p.get("detail", 1.0))
        lin = cv.hex_rgb(p["tint"]) * (1 + (detail - 1) * amount)[..., None]
    elif "detail" in p:
        mean = lin.reshape(-1, 3).mean(axis=0)
        lin = mean + (lin - mean) * float(p["detail"])
    if "exp" in p:
        lin = lin * 2.0 ** float(p["exp"])
    # A sheet under a window: brighter on one side, the far corner a little in shade.
    x, y = cv.grid(size)
    a = np.radians(float(p.get("light", 135)))
    ramp = (x - 0.5) * np.cos(a) + (y - 0.5) * np.sin(a)
    lin = lin * (1 + float(p.get("falloff", 0.12)) * ramp)[..., None]
    lin = lin * cv.vignette(size, float(p.get("vignette", 0.12)))[..., None]
    return cv.to_image(lin, rng, float(p.get("grain", 1.0)))
