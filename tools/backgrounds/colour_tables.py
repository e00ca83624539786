"""The viewer's text colour tables, and the colour choice it makes from them.

These mirror the tables of the quote viewer's colour routine (`setQuoteColor`). The images are
placed so that these fixed tables read well, so the two must change together.
"""

from dataclasses import dataclass

PHOTO_COUNT = 134

textColorDarkIndex = (
    2, 7, 8, 13, 14, 16, 17, 19, 20, 21, 23, 24, 30, 37, 39, 41, 44, 54, 60, 61, 62, 63, 64, 65,
    79, 80, 81, 95, 101, 102, 103, 105, 106, 114, 120, 122, 123, 124, 125, 134,
)

textColorsIndex = (15, 80, 120, 123, 16, 17, 60, 63, 64, 61, 62, 81, 82)
# Row of `textColors` for each entry of `textColorsIndex`, in the same order.
textColors = (
    (0, 47, 41), (0, 47, 41), (0, 47, 41), (0, 47, 41),
    (21, 14, 87), (21, 14, 87), (21, 14, 87), (21, 14, 87), (21, 14, 87),
    (73, 51, 36), (73, 51, 36),
    (69, 11, 103), (69, 11, 103),
)

llevanSombraTable = (
    1, 2, 3, 8, 13, 14, 15, 16, 17, 23, 24, 26, 27, 28, 29, 30, 31, 32, 37, 38, 39, 42, 44, 46, 50,
    51, 54, 56, 58, 66, 68, 72, 73, 74, 76, 78, 82, 83, 85, 87, 88, 89, 90, 93, 96, 106, 107, 108,
    109, 110, 111, 113, 114, 115, 116, 117, 119, 120, 125, 129,
)

llevanSombraLight = (2, 8, 13, 14, 15, 16, 17, 23, 24, 30, 37, 39, 44, 54, 82, 106, 114, 120, 125)

# Photos the viewer may open with after the first run: the set's first impression.
randomStartPhotos = (1, 4, 5, 10, 25, 42, 43, 45, 47, 51, 55, 64, 65, 67, 68, 76, 82, 83, 84, 85, 86)

NEAR_BLACK = (round(0.01 * 255),) * 3
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


@dataclass(frozen=True)
class QuoteColour:
    """What the viewer draws over photo n: text colour, opacities, and the shadow (None if none)."""
    text: tuple
    quote_opacity: float
    author_opacity: float
    shadow: tuple | None
    shadow_opacity: float

    @property
    def dark_text(self) -> bool:
        return sum(self.text) < 3 * 128

    @property
    def role(self) -> str:
        """light / light+shadow / dark / dark+shadow: what kind of image the number calls for."""
        base = "light" if self.dark_text else "dark"
        return base + ("+shadow" if self.shadow else "")


def quote_colour(n: int) -> QuoteColour:
    if n in textColorDarkIndex:
        text, quote_opacity, author_opacity = NEAR_BLACK, 0.87, 0.54
    else:
        text, quote_opacity, author_opacity = WHITE, 1.0, 0.7
    if n in textColorsIndex:
        text, quote_opacity = textColors[textColorsIndex.index(n)], 1.0
    if n in llevanSombraTable:
        if n in llevanSombraLight:
            shadow, shadow_opacity = WHITE, 1.0
        else:
            shadow, shadow_opacity = BLACK, 0.65
    else:
        shadow, shadow_opacity = None, 0.0
    return QuoteColour(text, quote_opacity, author_opacity, shadow, shadow_opacity)
