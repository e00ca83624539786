#!/usr/bin/python3
"""Draws the app's own artwork (logo, spinner, hints, scroll thumb, marks and arrows) into assets/.

Everything is drawn from geometry here, at twice its layout size. Pieces that the app tints or
fades are plain white so that any tint works; the games panel's close cross sits on a white
backdrop untinted, so it is dark.
"""
import argparse
import math
import sys
from pathlib import Path

from canvas import Canvas, arc_points, bezier

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
DARK_GREY = (66, 66, 66, 255)


def quote_mark(c: Canvas, cx: float, cy: float, r: float, opening: bool, fill=WHITE) -> None:
    """One typographic quotation mark: a ball with a tapering tail (a '9'; a '6' when opening)."""
    tip = (-0.45 * r, 2.05 * r)
    outer = bezier((r, 0.0), (1.08 * r, 1.35 * r), tip)
    inner = bezier(tip, (0.25 * r, 1.25 * r), (r * math.cos(math.radians(105)), r * math.sin(math.radians(105))))
    shape = outer + inner
    if opening:  # the opening mark is the closing one turned upside down about its ball
        shape = [(-x, -y) for x, y in shape]
    c.polygon([(cx + x, cy + y) for x, y in shape], fill)
    c.disc(cx, cy, r, fill)


def quote_pair(c: Canvas, cx: float, cy: float, r: float, opening: bool, fill=WHITE) -> None:
    """Two marks side by side, centred on (cx, cy) as a whole (ball and tail together)."""
    ball_y = cy + 0.5 * r if opening else cy - 0.5 * r
    for dx in (-1.25 * r, 1.25 * r):
        quote_mark(c, cx + dx, ball_y, r, opening, fill)


def logo() -> Canvas:
    """The app's mark: an opening quotation in a ring (tiled at 64 x 64 on the startup screen)."""
    c = Canvas(64, 64)
    c.ring(32, 32, 26, 3, WHITE)  # leaves a margin, so neighbouring tiles do not touch
    quote_pair(c, 32.5, 31.5, 6, opening=True)
    return c


def logo_big() -> Canvas:
    """The large logo behind the startup title: a soft disc framed by a ring, quotes above and
    below, leaving the middle band dark enough for the white title."""
    c = Canvas(200, 200)
    shade = c.layer()
    shade.disc(100, 100, 92, BLACK)
    c.composite(shade, 0.32)
    c.ring(100, 100, 95, 2.6, WHITE)
    c.ring(100, 100, 87, 1.0, WHITE)
    quote_pair(c, 100, 48, 7.5, opening=True)
    quote_pair(c, 100, 152, 7.5, opening=False)
    return c


def spinner() -> Canvas:
    """A comet-tailed arc on a faint track; turned clockwise without end it reads as a spinner."""
    c = Canvas(100, 100)
    track = c.layer()
    track.ring(50, 50, 38, 7, WHITE)
    c.composite(track, 0.18)
    sweep, head = 300, -90 + 300  # the bright head leads, at the clockwise end of the arc
    c.ring(50, 50, 38, 7, WHITE, sweep=(head - sweep, head))
    tip = arc_points(50, 50, 38, head, head, steps=1)[0]
    c.disc(tip[0], tip[1], 3.5, WHITE)
    return c


def phone(c: Canvas, cx: float, cy: float, w: float, h: float, stroke: float) -> None:
    c.rounded_rect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), radius=min(w, h) * 0.16,
                   outline=WHITE, width=stroke)
    if h > w:
        c.stroke([(cx - w * 0.14, cy - h / 2 + h * 0.08), (cx + w * 0.14, cy - h / 2 + h * 0.08)],
                 stroke * 0.8, WHITE)
        c.disc(cx, cy + h / 2 - h * 0.08, stroke * 0.75, WHITE)
    else:
        c.stroke([(cx - w / 2 + w * 0.08, cy - h * 0.14), (cx - w / 2 + w * 0.08, cy + h * 0.14)],
                 stroke * 0.8, WHITE)
        c.disc(cx + w / 2 - w * 0.08, cy, stroke * 0.75, WHITE)


def arrow_head(c: Canvas, tip, direction_deg: float, size: float) -> None:
    a = math.radians(direction_deg)
    back = (tip[0] - size * math.cos(a), tip[1] - size * math.sin(a))
    side = math.radians(direction_deg + 90)
    half = size * 0.62
    c.polygon([tip, (back[0] + half * math.cos(side), back[1] + half * math.sin(side)),
               (back[0] - half * math.cos(side), back[1] - half * math.sin(side))], WHITE)


def orientation_hint() -> Canvas:
    """A faint landscape phone, the upright phone over it, and a curved arrow from one to the other."""
    c = Canvas(200, 200)
    ghost = c.layer()
    phone(ghost, 100, 112, 132, 74, 5)
    c.composite(ghost, 0.35)
    cut = c.layer()
    cut.rounded_rect((62, 44, 138, 176), radius=14, fill=WHITE)
    c.erase(cut)
    phone(c, 100, 110, 68, 124, 6)
    sweep = arc_points(100, 110, 82, -150, -62, steps=64)
    c.stroke(sweep[:-6], 6, WHITE)
    end = sweep[-1]
    arrow_head(c, end, -62 + 90, 20)
    return c


def scroll_thumb() -> Canvas:
    """A slim pill at the right of a wider touch strip (50 x 168)."""
    c = Canvas(50, 168)
    c.rounded_rect((31, 3, 43, 165), radius=6, fill=WHITE)
    return c


def check_mark() -> Canvas:
    """The chosen thumbnail's badge: a white tick on a dark disc with a white rim."""
    c = Canvas(64, 64)
    base = c.layer()
    base.disc(32, 32, 29, BLACK)
    c.composite(base, 0.55)
    c.ring(32, 32, 28, 3, WHITE)
    c.stroke([(19, 33), (28, 42), (46, 23)], 6, WHITE)
    return c


def close_cross() -> Canvas:
    """The games panel's close cross, dark for its white backdrop (48 x 48)."""
    c = Canvas(48, 48)
    c.stroke([(14, 14), (34, 34)], 4.4, DARK_GREY)
    c.stroke([(34, 14), (14, 34)], 4.4, DARK_GREY)
    return c


def card_arrow(pointing_right: bool) -> Canvas:
    """The card's previous/next arrow (150 x 150): a chevron in a ring, white, faded by the viewer."""
    c = Canvas(150, 150)
    c.ring(75, 75, 50, 5, WHITE)
    sign = 1 if pointing_right else -1
    c.stroke([(75 - sign * 11, 51), (75 + sign * 13, 75), (75 - sign * 11, 99)], 10, WHITE)
    return c


ARTWORK = {
    "logo.png": logo,
    "logob.png": logo_big,
    "loading.png": spinner,
    "orientationImg.png": orientation_hint,
    "thumb2.png": scroll_thumb,
    "check.png": check_mark,
    "close.png": close_cross,
    "prevImg.png": lambda: card_arrow(pointing_right=False),
    "nextImg.png": lambda: card_arrow(pointing_right=True),
}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, required=True, help="repository root")
    args = parser.parse_args()
    out = args.root / "assets"
    out.mkdir(parents=True, exist_ok=True)
    for name, draw in ARTWORK.items():
        draw().save(out / name)
    credits = (args.root / "assets/CREDITS.md").read_text(encoding="utf-8")
    uncredited = [n for n in ARTWORK if f"`assets/{n}`" not in credits]
    if uncredited:
        print(f"artwork: error: assets/CREDITS.md does not credit {', '.join(uncredited)}", file=sys.stderr)
        return 1
    print(f"artwork: {len(ARTWORK)} images in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
