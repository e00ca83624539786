"""A small drawing surface in layout units, supersampled so that curves come out smooth."""
import math

from PIL import Image, ImageChops, ImageDraw

SCALE = 2        # shipped pixels per layout unit
SUPERSAMPLE = 4  # drawn this much larger, then reduced


class Canvas:
    """Shapes replace the pixels under them rather than blend, so draw them opaque and get
    translucency by drawing on a layer() and compositing it with an opacity."""

    def __init__(self, width: float, height: float):
        self.width, self.height = width, height
        self.k = SCALE * SUPERSAMPLE
        self.image = Image.new("RGBA", (round(width * self.k), round(height * self.k)), (0, 0, 0, 0))

    def _px(self, x: float, y: float) -> tuple[float, float]:
        return x * self.k, y * self.k

    def layer(self) -> "Canvas":
        """An empty canvas of the same size, to be composited with its own opacity."""
        return Canvas(self.width, self.height)

    def draw(self) -> ImageDraw.ImageDraw:
        return ImageDraw.Draw(self.image)

    def disc(self, cx: float, cy: float, r: float, fill) -> None:
        x, y = self._px(cx, cy)
        rr = r * self.k
        self.draw().ellipse((x - rr, y - rr, x + rr, y + rr), fill=fill)

    def ring(self, cx: float, cy: float, r: float, stroke: float, fill, sweep=None) -> None:
        """A circle outline; with sweep=(start, end) in degrees, clockwise from the positive x
        axis, only that arc, its opacity rising from nothing at start to full at end."""
        x, y = self._px(cx, cy)
        outer, inner = (r + stroke / 2) * self.k, (r - stroke / 2) * self.k
        mask = Image.new("L", self.image.size, 0)
        d = ImageDraw.Draw(mask)
        d.ellipse((x - outer, y - outer, x + outer, y + outer), fill=255)
        d.ellipse((x - inner, y - inner, x + inner, y + inner), fill=0)
        if sweep is not None:
            start, end = sweep
            ramp = Image.new("L", self.image.size, 0)
            rd = ImageDraw.Draw(ramp)
            steps = 360
            for i in range(steps):
                a0 = start + (end - start) * i / steps
                a1 = start + (end - start) * (i + 1) / steps + 0.5
                rd.pieslice((x - outer - 2, y - outer - 2, x + outer + 2, y + outer + 2), a0, a1,
                            fill=round(255 * ((i + 1) / steps) ** 1.4))
            mask = ImageChops.multiply(mask, ramp)
        self.paint(mask, fill)

    def polygon(self, points, fill) -> None:
        self.draw().polygon([self._px(x, y) for x, y in points], fill=fill)

    def stroke(self, points, width: float, fill) -> None:
        """A polyline with round joins and round caps."""
        pts = list(points)
        d = self.draw()
        d.line([self._px(x, y) for x, y in pts], fill=fill, width=round(width * self.k), joint="curve")
        for x, y in (pts[0], pts[-1]):
            self.disc(x, y, width / 2, fill)

    def rounded_rect(self, box, radius: float, fill=None, outline=None, width: float = 0) -> None:
        x0, y0 = self._px(box[0], box[1])
        x1, y1 = self._px(box[2], box[3])
        self.draw().rounded_rectangle((x0, y0, x1, y1), radius=radius * self.k, fill=fill,
                                      outline=outline, width=round(width * self.k))

    def paint(self, mask: Image.Image, fill) -> None:
        """Composites a solid colour through a coverage mask."""
        colour = Image.new("RGBA", self.image.size, fill[:3] + (0,))
        alpha = fill[3] if len(fill) == 4 else 255
        colour.putalpha(mask.point(lambda v: v * alpha // 255))
        self.image.alpha_composite(colour)

    def composite(self, other: "Canvas", opacity: float = 1.0) -> None:
        src = other.image
        if opacity < 1.0:
            src = src.copy()
            src.putalpha(src.getchannel("A").point(lambda v: round(v * opacity)))
        self.image.alpha_composite(src)

    def erase(self, other: "Canvas") -> None:
        """Cuts the shapes of another canvas out of this one."""
        keep = ImageChops.invert(other.image.getchannel("A"))
        self.image.putalpha(ImageChops.multiply(self.image.getchannel("A"), keep))

    def save(self, path) -> None:
        size = (round(self.width * SCALE), round(self.height * SCALE))
        out = _premultiplied_resize(self.image, size)
        out.save(path, optimize=True)


def _premultiplied_resize(image: Image.Image, size) -> Image.Image:
    # Resizing straight RGBA bleeds the transparent black of empty pixels into the edges;
    # reducing in premultiplied form keeps white edges white.
    premul = image.convert("RGBa")
    return premul.resize(size, Image.LANCZOS).convert("RGBA")


def bezier(p0, p1, p2, steps: int = 48):
    """Points along a quadratic Bezier curve."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def arc_points(cx: float, cy: float, r: float, start_deg: float, end_deg: float, steps: int = 96):
    """Points along a circle, angles in degrees clockwise from the positive x axis (y down)."""
    return [(cx + r * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
             cy + r * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / steps)))
            for i in range(steps + 1)]
