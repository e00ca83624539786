"""Shared pieces of the generators: colours, linear light, smooth noise, grain and vignette.

Everything is computed in linear light as float arrays of shape (h, w, 3) and only turned into
8-bit sRGB at the end, with the grain acting as dither so that smooth gradients do not band.
"""

import numpy as np
from PIL import Image


def hex_rgb(value: str) -> np.ndarray:
    """'#1a2b3c' -> linear-light RGB."""
    v = value.lstrip("#")
    srgb = np.array([int(v[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64) / 255.0
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def palette(text: str) -> list:
    return [hex_rgb(c) for c in text.split("/") if c]


def grid(size: int):
    """Pixel-centre coordinates in 0..1, as (x, y) arrays."""
    t = (np.arange(size) + 0.5) / size
    return np.meshgrid(t, t)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    t = np.asarray(t)
    if t.ndim == 2:
        t = t[..., None]
    return a + (b - a) * t


def value_noise(size: int, cells: int, rng: np.random.Generator) -> np.ndarray:
    """Smooth noise with about `cells` features across, in 0..1 (bicubic upsampling of a lattice)."""
    cells = max(1, int(cells))
    lattice = rng.random((cells + 3, cells + 3)).astype(np.float32)
    img = Image.fromarray(lattice, mode="F")
    # Scale the lattice so that its inner `cells` span the output; the border hides edge effects.
    big = img.resize((size * (cells + 3) // cells + 2,) * 2, Image.BICUBIC)
    off = size // cells
    a = np.asarray(big, dtype=np.float64)[off:off + size, off:off + size]
    return a


def fbm(size: int, cells: float, rng: np.random.Generator, octaves: int = 5,
        gain: float = 0.5, lacunarity: float = 2.0) -> np.ndarray:
    """Fractal noise, normalised to 0..1."""
    total = np.zeros((size, size))
    amp, freq, norm = 1.0, cells, 0.0
    for _ in range(octaves):
        total += amp * value_noise(size, freq, rng)
        norm += amp
        amp *= gain
        freq *= lacunarity
    total /= norm
    lo, hi = np.percentile(total, 0.5), np.percentile(total, 99.5)
    return np.clip((total - lo) / (hi - lo), 0, 1)


def vignette(size: int, strength: float, cx: float = 0.5, cy: float = 0.5) -> np.ndarray:
    x, y = grid(size)
    r = np.hypot(x - cx, y - cy) / 0.7071
    return 1 - strength * smoothstep(0.3, 1.1, r)


def to_image(lin: np.ndarray, rng: np.random.Generator, grain: float = 2.0) -> Image.Image:
    """Linear RGB -> 8-bit sRGB, with luminance grain of `grain` levels (also the dither)."""
    lin = np.clip(lin, 0, 1)
    srgb = np.where(lin <= 0.0031308, lin * 12.92, 1.055 * lin ** (1 / 2.4) - 0.055) * 255.0
    if grain > 0:
        g = rng.normal(0.0, grain, srgb.shape[:2])
        # A touch of softening makes the grain read as film rather than as digital noise.
        g = np.asarray(Image.fromarray(g.astype(np.float32), mode="F").resize(
            (srgb.shape[1] // 2, srgb.shape[0] // 2), Image.BILINEAR).resize(
            (srgb.shape[1], srgb.shape[0]), Image.BICUBIC), dtype=np.float64) * 0.75 + g * 0.5
        srgb = srgb + g[..., None]
    else:
        srgb = srgb + rng.random(srgb.shape[:2])[..., None] - 0.5
    return Image.fromarray(np.clip(srgb + 0.5, 0, 255).astype(np.uint8))


def blur(a: np.ndarray, radius: float) -> np.ndarray:
    """Gaussian blur (sigma = radius px) of a 2-D or 3-D float array; edges are mirrored."""
    if radius <= 0:
        return a
    pad = int(3 * radius) + 1
    widths = ((pad, pad), (pad, pad)) + (((0, 0),) if a.ndim == 3 else ())
    p = np.pad(a, widths, mode="reflect")
    h, w = p.shape[:2]
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.rfftfreq(w)[None, :]
    kernel = np.exp(-2 * (np.pi * radius) ** 2 * (fx ** 2 + fy ** 2))
    if a.ndim == 3:
        kernel = kernel[..., None]
        out = np.fft.irfft2(np.fft.rfft2(p, axes=(0, 1)) * kernel, s=(h, w), axes=(0, 1))
    else:
        out = np.fft.irfft2(np.fft.rfft2(p) * kernel, s=(h, w))
    return out[pad:pad + a.shape[0], pad:pad + a.shape[1]]
