"""Square crops of the packaged photographs, with the gentle grade that makes text sit on them.

A crop is written `cx=…,cy=…,s=…`: its centre as fractions of the photo's width and height, and
its side as a fraction of the photo's short side. A grade is a `;`-separated list of steps, done in
this order in linear light:
  exp=E    exposure in stops
  roll=M   roll the highlights off (slope 1 at black, white lands on M/(1+M)): calms a photo
           for white text without crushing its shadows
  lift=M   the same for the shadows, towards white: a soft wash for dark text
  sat=S    saturation factor
  vig=V    darken the corners by up to V (0..1)
  blur=R   Gaussian blur of R px at 1024, for a calmer, out-of-focus variant
  flip     mirror left to right
"""

import numpy as np
from PIL import Image, ImageFilter

SIDE = 1024


def parse_params(text: str) -> dict:
    out = {}
    for part in filter(None, (p.strip() for p in text.replace(",", ";").split(";"))):
        if part in ("-", ""):
            continue
        key, _, value = part.partition("=")
        out[key.strip()] = float(value) if value else True
    return out


def crop_box(size: tuple, geometry: str) -> tuple:
    g = parse_params(geometry)
    w, h = size
    side = g.get("s", 1.0) * min(w, h)
    cx, cy = g.get("cx", 0.5) * w, g.get("cy", 0.5) * h
    # Keep the square inside the photo: a centre too close to an edge slides inwards.
    x0 = min(max(cx - side / 2, 0), w - side)
    y0 = min(max(cy - side / 2, 0), h - side)
    if side > min(w, h) + 0.5:
        raise ValueError(f"crop {geometry!r} is larger than the photo {w}x{h}")
    return (round(x0), round(y0), round(x0 + side), round(y0 + side))


def to_linear(a: np.ndarray) -> np.ndarray:
    return np.where(a <= 0.04045, a / 12.92, ((a + 0.055) / 1.055) ** 2.4)


def to_srgb(a: np.ndarray) -> np.ndarray:
    a = np.clip(a, 0, 1)
    return np.where(a <= 0.0031308, a * 12.92, 1.055 * a ** (1 / 2.4) - 0.055)


def _lum(lin):
    return lin[..., 0] * 0.2126 + lin[..., 1] * 0.7152 + lin[..., 2] * 0.0722


def vignette(shape: tuple, strength: float) -> np.ndarray:
    h, w = shape[:2]
    y, x = np.mgrid[0:h, 0:w]
    r = np.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2)) / np.sqrt(2)
    return 1 - strength * np.clip((r - 0.35) / 0.65, 0, 1) ** 2


def grade(img: Image.Image, steps: str) -> Image.Image:
    g = parse_params(steps)
    if "blur" in g:
        img = img.filter(ImageFilter.GaussianBlur(g["blur"]))
    lin = to_linear(np.asarray(img.convert("RGB"), dtype=np.float64) / 255.0)
    if "exp" in g:
        lin = lin * 2.0 ** g["exp"]
    if "roll" in g:
        m = g["roll"]
        lum = np.maximum(_lum(lin), 1e-6)
        lin = lin * ((m * lum / (m + lum)) / lum)[..., None]
    if "lift" in g:
        m = g["lift"]
        dark = np.clip(1 - lin, 1e-6, 1)
        lin = 1 - dark * (m / (m + dark))
    if "sat" in g:
        lum = _lum(lin)[..., None]
        lin = lum + (lin - lum) * g["sat"]
    if "vig" in g:
        lin = lin * vignette(lin.shape, g["vig"])[..., None]
    out = Image.fromarray((to_srgb(lin) * 255 + 0.5).astype(np.uint8))
    if g.get("flip"):
        out = out.transpose(Image.FLIP_LEFT_RIGHT)
    return out


def square_crop(photo: Image.Image, geometry: str, steps: str) -> Image.Image:
    box = crop_box(photo.size, geometry)
    square = photo.convert("RGB").resize((SIDE, SIDE), Image.LANCZOS, box=box)
    return grade(square, steps)
