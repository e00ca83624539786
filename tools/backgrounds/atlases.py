"""The background picker's thumbnail atlases and their frame rectangles.

Frames are 150 x 150 on a 152 pitch starting at (1, 1), left to right and row by row; the atlas
pixel size is the picker's layout size. Each frame's edge pixels are repeated into the 1-pixel
ring around it, so that filtering at a frame's edge never picks up its neighbour.
"""

from dataclasses import dataclass

import numpy as np
from PIL import Image

FRAME = 150
PITCH = 152
ORIGIN = 1


@dataclass(frozen=True)
class Sheet:
    name: str        # the picker's name for the atlas
    file: str        # relative to the resource root
    width: int
    height: int
    first: int       # first photo number
    last: int

    @property
    def columns(self) -> int:
        return (self.width - ORIGIN) // PITCH + (1 if (self.width - ORIGIN) % PITCH >= FRAME else 0)


SHEETS = (
    Sheet("thumbSheet", "assets/thumbSheet.png", 1216, 1216, 1, 59),
    Sheet("thumbSheet2", "assets/thumbSheet2.png", 1064, 760, 60, 94),
    Sheet("thumbSheet3", "assets/thumbSheet3.png", 1064, 912, 95, 134),
)


def frames(sheet: Sheet):
    """(frame, photo, x, y, w, h) for every photo of the sheet; frame counts from 1."""
    out = []
    for k, photo in enumerate(range(sheet.first, sheet.last + 1)):
        x = ORIGIN + (k % sheet.columns) * PITCH
        y = ORIGIN + (k // sheet.columns) * PITCH
        if x + FRAME > sheet.width or y + FRAME > sheet.height:
            raise ValueError(f"{sheet.name}: photo {photo} does not fit in {sheet.width}x{sheet.height}")
        out.append((k + 1, photo, x, y, FRAME, FRAME))
    return out


def _with_ring(thumb: Image.Image) -> Image.Image:
    return Image.fromarray(np.pad(np.asarray(thumb), ((1, 1), (1, 1), (0, 0)), mode="edge"))


def build(sheet: Sheet, images: dict) -> Image.Image:
    atlas = Image.new("RGB", (sheet.width, sheet.height), (0, 0, 0))
    for _, photo, x, y, w, h in frames(sheet):
        thumb = images[photo].convert("RGB").resize((w, h), Image.LANCZOS)
        atlas.paste(_with_ring(thumb), (x - 1, y - 1))
    return atlas


def table_rows():
    for sheet in SHEETS:
        for frame, photo, x, y, w, h in frames(sheet):
            yield (sheet.name, frame, photo, x, y, w, h)
