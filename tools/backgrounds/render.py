"""Renders one planned background to a 1024 x 1024 RGB image."""

import importlib
from pathlib import Path

import numpy as np
from PIL import Image

import auto_grade
import photo_crops
from colour_tables import quote_colour
from plan import Entry, Source

SIDE = photo_crops.SIDE


def _params(text: str) -> dict:
    out = {}
    for part in filter(None, (p.strip() for p in text.split(";"))):
        if part == "-":
            continue
        key, sep, value = part.partition("=")
        out[key.strip()] = value.strip() if sep else True
    return out


class Renderer:
    def __init__(self, roots: dict, sources: dict):
        self.roots = roots          # package -> unpacked root
        self.sources = sources
        self._open = {}

    def source_image(self, src: Source) -> Image.Image:
        if src.key not in self._open:
            path = Path(self.roots[src.package]) / src.path
            img = Image.open(path)
            img.load()
            self._open[src.key] = img
        return self._open[src.key]

    def render(self, e: Entry) -> tuple:
        """(image, the grade actually applied)."""
        if e.kind == "photo":
            square = photo_crops.square_crop(self.source_image(self.sources[e.source]), e.params, "-")
        else:
            square = self._generate(e)
        grade = auto_grade.settle(square, e.grade, quote_colour(e.number))
        return (photo_crops.grade(square, grade) if grade not in ("", "-") else square), grade

    def _generate(self, e: Entry) -> Image.Image:
        p = _params(e.params)
        rng = np.random.default_rng(int(p.get("seed", e.number)))
        if e.kind == "paper":
            from generators import paper
            img = paper.render(SIDE, rng, p, self.source_image(self.sources[e.source]))
        else:
            gen = importlib.import_module(f"generators.{e.source}")
            img = gen.render(SIDE, rng, p)
        return img
