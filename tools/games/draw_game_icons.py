#!/usr/bin/python3
"""Draws the icons of the games panel's games into assets/ as game_<name>.png.

Each icon is a rounded square in its own colours with a simple emblem, drawn from geometry here
(and digits or letters in the app's shipped Roboto), supersampled and reduced to 320 x 320 pixels:
twice its 160-unit layout size.
"""
import argparse
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

SIZE = 320
SS = 4
K = SIZE * SS / 160  # pixels of the supersampled canvas per layout unit

WHITE = (255, 255, 255, 255)


def u(v):
    return v * K


def box(x0, y0, x1, y1):
    return (u(x0), u(y0), u(x1), u(y1))


def vertical_gradient(top, bottom):
    w = h = SIZE * SS
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return img


def base(top, bottom):
    """The icon's tile: a gradient clipped to a rounded square."""
    tile = vertical_gradient(top, bottom)
    mask = Image.new("L", tile.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box(4, 4, 156, 156), radius=u(34), fill=255)
    out = Image.new("RGBA", tile.size, (0, 0, 0, 0))
    out.paste(tile, (0, 0), mask)
    return out


def font(root, size, name="Roboto-Medium.ttf"):
    return ImageFont.truetype(str(root / "assets" / "fonts" / name), round(u(size)))


def centred_text(d, text, cx, cy, f, fill):
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    d.text((u(cx) - (l + r) / 2, u(cy) - (t + b) / 2), text, font=f, fill=fill)


def sudoku(root):
    img = base((0, 150, 136), (0, 77, 64))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box(30, 30, 130, 130), radius=u(8), fill=WHITE)
    for i in (1, 2):
        x = 30 + i * 100 / 3
        d.line([(u(x), u(34)), (u(x), u(126))], fill=(0, 105, 92, 255), width=round(u(3)))
        d.line([(u(34), u(x)), (u(126), u(x))], fill=(0, 105, 92, 255), width=round(u(3)))
    f = font(root, 22)
    for (col, row, digit) in [(0, 0, "5"), (2, 0, "3"), (1, 1, "7"), (0, 2, "1"), (2, 2, "9")]:
        centred_text(d, digit, 30 + (col + 0.5) * 100 / 3, 30 + (row + 0.5) * 100 / 3, f, (38, 50, 56, 255))
    return img


def parole(root):
    img = base((126, 87, 194), (69, 39, 160))
    d = ImageDraw.Draw(img)
    f = font(root, 30)
    for i, letter in enumerate("PAR"):
        x = 22 + i * 40
        y = 50 + (i % 2) * 16
        d.rounded_rectangle(box(x, y, x + 36, y + 36), radius=u(6), fill=(255, 241, 118, 255))
        centred_text(d, letter, x + 18, y + 19, f, (69, 39, 160, 255))
    d.rounded_rectangle(box(42, 112, 118, 120), radius=u(4), fill=(255, 255, 255, 160))
    return img


def scacchi(root):
    img = base((85, 139, 47), (27, 94, 32))
    d = ImageDraw.Draw(img)
    ink = (250, 250, 245, 255)
    d.ellipse(box(64, 28, 96, 60), fill=ink)
    d.polygon([(u(70), u(58)), (u(90), u(58)), (u(100), u(108)), (u(60), u(108))], fill=ink)
    d.rounded_rectangle(box(58, 62, 102, 70), radius=u(3), fill=ink)
    d.rounded_rectangle(box(44, 106, 116, 124), radius=u(6), fill=ink)
    d.rounded_rectangle(box(52, 100, 108, 110), radius=u(4), fill=ink)
    return img


def heart(d, cx, cy, s, fill):
    d.ellipse(box(cx - s, cy - s * 0.6, cx, cy + s * 0.4), fill=fill)
    d.ellipse(box(cx, cy - s * 0.6, cx + s, cy + s * 0.4), fill=fill)
    d.polygon([(u(cx - s * 0.97), u(cy)), (u(cx + s * 0.97), u(cy)), (u(cx), u(cy + s * 1.1))], fill=fill)


def card(size, rotation, suit_drawer):
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle(box(55, 32, 105, 108), radius=u(7), fill=WHITE, outline=(0, 0, 0, 40), width=round(u(1)))
    suit_drawer(d)
    return layer.rotate(rotation, resample=Image.BICUBIC, center=(u(80), u(120)))


def briscola(root):
    img = base((255, 112, 67), (191, 54, 12))
    sun = lambda d: (d.ellipse(box(68, 58, 92, 82), fill=(255, 179, 0, 255)),
                     d.ellipse(box(74, 64, 86, 76), fill=(255, 224, 130, 255)))
    cup = lambda d: (d.polygon([(u(66), u(56)), (u(94), u(56)), (u(86), u(78)), (u(74), u(78))], fill=(198, 40, 40, 255)),
                     d.rounded_rectangle(box(70, 80, 90, 86), radius=u(2), fill=(198, 40, 40, 255)))
    img = Image.alpha_composite(img, card(img.size, 16, cup))
    img = Image.alpha_composite(img, card(img.size, -12, sun))
    return img


def memoria(root):
    img = base((66, 165, 245), (21, 101, 192))
    d = ImageDraw.Draw(img)
    colours = [(255, 202, 40, 255), (239, 83, 80, 255), (102, 187, 106, 255), None]
    for i, colour in enumerate(colours):
        x = 34 + (i % 2) * 48
        y = 34 + (i // 2) * 48
        if colour:
            d.rounded_rectangle(box(x, y, x + 42, y + 42), radius=u(8), fill=WHITE)
            d.ellipse(box(x + 9, y + 9, x + 33, y + 33), fill=colour)
        else:
            d.rounded_rectangle(box(x, y, x + 42, y + 42), radius=u(8), fill=(13, 71, 161, 255))
            centred_text(d, "?", x + 21, y + 22, font(root, 28), WHITE)
    return img


def solitario(root):
    img = base((46, 125, 50), (0, 77, 38))
    for i, rot in enumerate((-18, -6, 6)):
        draw = (lambda d: heart(d, 80, 66, 13, (211, 47, 47, 255))) if i == 2 else (lambda d: None)
        img = Image.alpha_composite(img, card(img.size, rot, draw))
    return img


def bolle(root):
    img = base((128, 222, 234), (0, 131, 143))
    d = ImageDraw.Draw(img)
    for cx, cy, r, colour in [(62, 70, 28, (236, 64, 122)), (104, 58, 18, (255, 202, 40)),
                              (100, 104, 24, (124, 77, 255)), (52, 118, 14, (255, 255, 255))]:
        d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=colour + (255,))
        d.ellipse(box(cx - r * 0.55, cy - r * 0.6, cx - r * 0.1, cy - r * 0.2), fill=(255, 255, 255, 170))
    return img


def labirinto(root):
    img = base((57, 73, 171), (26, 35, 126))
    d = ImageDraw.Draw(img)
    w = round(u(7))
    ink = (197, 202, 233, 255)
    paths = [
        [(30, 30), (130, 30), (130, 100)],
        [(30, 30), (30, 130), (110, 130)],
        [(52, 52), (108, 52), (108, 78)],
        [(52, 52), (52, 108), (86, 108), (86, 78)],
        [(130, 122), (130, 130)],
    ]
    for p in paths:
        d.line([(u(x), u(y)) for x, y in p], fill=ink, width=w, joint="curve")
    cx, cy = 72, 80
    pts = []
    for i in range(10):
        r = 11 if i % 2 == 0 else 4.6
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((u(cx + r * math.cos(a)), u(cy + r * math.sin(a))))
    d.polygon(pts, fill=(255, 213, 79, 255))
    return img


def blocchi(root):
    img = base((255, 167, 38), (230, 81, 0))
    d = ImageDraw.Draw(img)
    cells = [((40, 40), (0, 172, 193)), ((40, 64), (0, 172, 193)), ((40, 88), (0, 172, 193)), ((64, 88), (0, 172, 193)),
             ((88, 64), (124, 179, 66)), ((112, 64), (124, 179, 66)), ((88, 88), (124, 179, 66)), ((88, 112), (124, 179, 66)),
             ((40, 112), (244, 67, 54)), ((64, 112), (244, 67, 54))]
    for (x, y), colour in cells:
        d.rounded_rectangle(box(x, y, x + 22, y + 22), radius=u(3), fill=colour + (255,))
        d.rounded_rectangle(box(x + 3, y + 3, x + 19, y + 8), radius=u(2), fill=(255, 255, 255, 70))
    return img


def mahjong(root):
    img = base((38, 166, 154), (0, 105, 92))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box(46, 36, 118, 132), radius=u(10), fill=(0, 77, 64, 255))
    d.rounded_rectangle(box(40, 28, 112, 124), radius=u(10), fill=(255, 248, 225, 255))
    for cx, cy, colour in [(58, 48, (198, 40, 40)), (94, 48, (21, 101, 192)), (76, 76, (46, 125, 50)),
                           (58, 104, (21, 101, 192)), (94, 104, (198, 40, 40))]:
        d.ellipse(box(cx - 10, cy - 10, cx + 10, cy + 10), fill=colour + (255,))
        d.ellipse(box(cx - 4, cy - 4, cx + 4, cy + 4), fill=(255, 248, 225, 255))
    return img


def quiz(root):
    img = base((255, 213, 79), (255, 143, 0))
    d = ImageDraw.Draw(img)
    d.ellipse(box(32, 32, 128, 128), fill=(255, 255, 255, 255))
    d.ellipse(box(32, 32, 128, 128), outline=(230, 81, 0, 255), width=round(u(5)))
    centred_text(d, "?", 80, 82, font(root, 64), (230, 81, 0, 255))
    return img


def pesca(root):
    img = base((79, 195, 247), (2, 119, 189))
    d = ImageDraw.Draw(img)
    d.line([(u(104), u(12)), (u(104), u(52))], fill=(255, 255, 255, 200), width=round(u(2.5)))
    d.arc(box(96, 46, 112, 62), start=0, end=200, fill=(255, 255, 255, 230), width=round(u(3)))
    body = (255, 138, 101, 255)
    d.ellipse(box(30, 70, 104, 116), fill=body)
    d.polygon([(u(98), u(93)), (u(132), u(72)), (u(132), u(114))], fill=body)
    d.ellipse(box(46, 84, 58, 96), fill=WHITE)
    d.ellipse(box(49, 87, 55, 93), fill=(38, 50, 56, 255))
    for i in range(3):
        cx = 120 - i * 18
        d.ellipse(box(cx - 4 + i, 126 - i * 6, cx + 4 - i, 134 - i * 6 - i), outline=(255, 255, 255, 150), width=round(u(1.5)))
    return img


ICONS = {
    "game_sudoku": sudoku,
    "game_parole": parole,
    "game_scacchi": scacchi,
    "game_briscola": briscola,
    "game_memoria": memoria,
    "game_solitario": solitario,
    "game_bolle": bolle,
    "game_labirinto": labirinto,
    "game_blocchi": blocchi,
    "game_mahjong": mahjong,
    "game_quiz": quiz,
    "game_pesca": pesca,
}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True, help="the repository's root")
    args = parser.parse_args()
    for name, draw in ICONS.items():
        img = draw(args.root).resize((SIZE, SIZE), Image.LANCZOS)
        img.save(args.root / "assets" / f"{name}.png", optimize=True)
    print(f"drew {len(ICONS)} game icons")
    return 0


if __name__ == "__main__":
    sys.exit(main())
