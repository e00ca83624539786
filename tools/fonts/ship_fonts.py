#!/usr/bin/python3
"""Fetches the app's fonts from their Debian and npm packages, checks them, and ships them.

Reads sources.tsv beside this file; writes assets/fonts/<file>, assets/fonts/fonts.tsv (the one
name -> file mapping the app resolves every font name through) and assets/fonts/LICENSES/.
Exits non-zero with a message naming the font and the fault when any check fails, so a broken
font never reaches the assets.
"""
import argparse
import logging
import shutil
import subprocess
import sys
import tarfile
import tempfile
from dataclasses import dataclass
from pathlib import Path

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

# Every quote is Italian and typeset the way a publisher would, so each face must carry these.
REQUIRED_CHARS = "àèéìíòóùÀÈÉÌÒÙ’‘“”«»–—…"

LICENCE_MARKERS = {
    "OFL-1.1": "SIL Open Font License",
    "Apache-2.0": "Apache License",
}


@dataclass
class Entry:
    name: str
    file: str
    family: str
    source: str
    member: str
    licence: str
    stands_for: str


class FontError(Exception):
    pass


def read_sources(path: Path) -> list[Entry]:
    entries = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.split("\t")
        if len(cols) == 6:
            cols.append("")
        if len(cols) != 7:
            raise FontError(f"{path}:{number}: expected 7 tab-separated columns, found {len(cols)}")
        entry = Entry(*cols)
        if entry.licence not in LICENCE_MARKERS:
            raise FontError(f"{path}:{number}: unknown licence {entry.licence!r}")
        if not entry.file.endswith(".ttf"):
            raise FontError(f"{path}:{number}: {entry.file}: only TrueType files are shipped")
        entries.append(entry)
    names = [e.name for e in entries]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise FontError(f"{path}: names listed twice: {sorted(dupes)}")
    return entries


class Fetcher:
    """Unpacks each package once and hands out paths to its files."""

    def __init__(self, work: Path):
        self.work = work
        self.roots: dict[str, Path] = {}

    def root(self, source: str) -> Path:
        if source not in self.roots:
            kind, _, package = source.partition(":")
            if kind == "npm":
                self.roots[source] = self._npm(package)
            elif kind == "deb":
                self.roots[source] = self._deb(package)
            else:
                raise FontError(f"unknown source kind in {source!r}")
        return self.roots[source]

    def _npm(self, package: str) -> Path:
        dest = self.work / ("npm-" + package.replace("/", "_").replace("@", ""))
        dest.mkdir()
        out = subprocess.run(["npm", "pack", "--silent", package], cwd=dest,
                             capture_output=True, text=True)
        tarballs = list(dest.glob("*.tgz"))
        if out.returncode != 0 or len(tarballs) != 1:
            raise FontError(f"npm pack {package} failed: {out.stderr.strip()}")
        with tarfile.open(tarballs[0]) as tar:
            if hasattr(tarfile, "data_filter"):
                tar.extractall(dest, filter="data")
            else:  # older Python: npm tarballs hold only plain files under package/
                tar.extractall(dest)
        return dest / "package"

    def _deb(self, package: str) -> Path:
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                                capture_output=True, text=True)
        if status.returncode == 0 and "install ok installed" in status.stdout:
            return Path("/")
        dest = self.work / ("deb-" + package)
        dest.mkdir()
        out = subprocess.run(["apt-get", "download", package], cwd=dest, capture_output=True, text=True)
        debs = list(dest.glob("*.deb"))
        if out.returncode != 0 or len(debs) != 1:
            raise FontError(f"apt-get download {package} failed: {out.stderr.strip()}")
        subprocess.run(["dpkg", "-x", str(debs[0]), str(dest / "root")], check=True)
        return dest / "root"

    def licence_text(self, source: str) -> str:
        root = self.root(source)
        kind, _, package = source.partition(":")
        if kind == "npm":
            path = root / "LICENSE_FONT"
        else:
            path = root / "usr/share/doc" / package / "copyright"
        if not path.is_file():
            raise FontError(f"{source}: no licence file at {path}")
        return path.read_text(encoding="utf-8")


def check_font(path: Path, entry: Entry, licence_text: str) -> None:
    with path.open("rb") as fh:
        magic = fh.read(4)
    if magic != b"\x00\x01\x00\x00":
        raise FontError(f"{entry.name}: {path.name} is not a TrueType-outline font (magic {magic!r})")
    font = TTFont(path)
    cmap = font.getBestCmap() or {}
    glyphs = font.getGlyphSet()
    missing, blank = [], []
    for ch in REQUIRED_CHARS:
        glyph = cmap.get(ord(ch))
        if glyph is None or glyph == ".notdef":
            missing.append(ch)
            continue
        pen = BoundsPen(glyphs)
        glyphs[glyph].draw(pen)
        if pen.bounds is None:
            blank.append(ch)
    if missing:
        raise FontError(f"{entry.name}: {path.name} lacks glyphs for {''.join(missing)}")
    if blank:
        raise FontError(f"{entry.name}: {path.name} maps {''.join(blank)} to empty glyphs")
    own = font["name"].getDebugName(13) or ""
    marker = LICENCE_MARKERS[entry.licence]
    if marker not in own and marker not in licence_text:
        raise FontError(f"{entry.name}: neither the font nor its package states the {entry.licence} licence")


def check_credits(credits: Path, entries: list[Entry]) -> None:
    text = credits.read_text(encoding="utf-8") if credits.is_file() else ""
    absent = sorted({e.file for e in entries if f"`{e.file}`" not in text})
    if absent:
        raise FontError(f"{credits} does not credit: {', '.join(absent)}")


def ship(root: Path, sources: Path) -> None:
    entries = read_sources(sources)
    out = root / "assets/fonts"
    licences = out / "LICENSES"
    licences.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="velmora-fonts-") as tmp:
        fetcher = Fetcher(Path(tmp))
        for entry in entries:
            src = fetcher.root(entry.source) / entry.member
            if not src.is_file():
                raise FontError(f"{entry.name}: {entry.member} not found in {entry.source}")
            licence_text = fetcher.licence_text(entry.source)
            check_font(src, entry, licence_text)
            shutil.copyfile(src, out / entry.file)
            (licences / f"{entry.family}.txt").write_text(licence_text, encoding="utf-8")
    shutil.copyfile("/usr/share/common-licenses/Apache-2.0", licences / "Apache-2.0.txt")

    shipped = {e.file for e in entries}
    for stale in list(out.glob("*.ttf")) + list(out.glob("*.otf")):
        if stale.name not in shipped:
            stale.unlink()
    families = {f"{e.family}.txt" for e in entries} | {"Apache-2.0.txt"}
    for stale in licences.glob("*.txt"):
        if stale.name not in families:
            stale.unlink()

    mapping = "".join(f"{e.name}\t{e.file}\n" for e in entries)
    (out / "fonts.tsv").write_text(mapping, encoding="utf-8")
    check_credits(root / "assets/CREDITS.md", entries)
    total = sum((out / f).stat().st_size for f in shipped)
    print(f"fonts: {len(entries)} names, {len(shipped)} files, {total / 1e6:.2f} MB, all cover {REQUIRED_CHARS}")


def main() -> int:
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # old fonts' header dates are harmless
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, required=True, help="repository root")
    args = parser.parse_args()
    try:
        ship(args.root, Path(__file__).with_name("sources.tsv"))
    except FontError as err:
        print(f"fonts: error: {err}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
