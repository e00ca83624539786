#!/usr/bin/python3
"""Builds the 134 backgrounds, checks their placement, and writes the picker's atlases, the
contact sheet and the credits.

  build_backgrounds.py [--only 3,17,...] [--no-render] [--jobs N]

--only re-renders just those numbers and takes the others from assets/ as they are; --no-render
re-checks and re-derives everything from the JPEGs already in assets/. Exits non-zero, naming the
numbers, when a placement does not hold, when two backgrounds look alike, or when the set is over
its size budget.
"""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(HERE))

import atlases          # noqa: E402
import checks           # noqa: E402
import contact_sheet    # noqa: E402
import credits          # noqa: E402
import package_sources  # noqa: E402
import quote_card       # noqa: E402
from colour_tables import PHOTO_COUNT, quote_colour  # noqa: E402
from plan import load_plan, load_sources             # noqa: E402
from render import Renderer                          # noqa: E402

JPEG_QUALITY = 90
GRADE_TAG = "velmora-grade:"
ASSETS = REPO / "assets"

_renderer = None


def _init_worker(roots, sources):
    global _renderer
    _renderer = Renderer(roots, sources)


def _render_one(entry):
    img, grade = _renderer.render(entry)
    path = ASSETS / f"img{entry.number}.jpg"
    tmp = path.with_suffix(".tmp.jpg")
    # The grade applied (auto strengths settled) rides in the file, for the credits.
    img.save(tmp, "JPEG", quality=JPEG_QUALITY, optimize=True,
             comment=f"{GRADE_TAG}{grade}".encode("utf-8"))
    os.replace(tmp, path)
    return entry.number


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--only", help="comma-separated numbers to re-render")
    ap.add_argument("--no-render", action="store_true", help="use the JPEGs already in assets/")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args(argv)

    sources = load_sources()
    plan = load_plan(sources)
    wanted = {e.number for e in plan}
    if args.only:
        wanted = {int(n) for n in args.only.split(",")}
    if args.no_render:
        wanted = set()

    packages = sorted({sources[e.source].package for e in plan if e.kind != "generated"})
    cache = package_sources.default_cache(REPO)
    fetched = package_sources.fetch(packages, cache)
    roots = {p: str(root) for p, (root, _) in fetched.items()}

    todo = [e for e in plan if e.number in wanted]
    if todo:
        print(f"backgrounds: rendering {len(todo)} of {PHOTO_COUNT}")
        with ProcessPoolExecutor(max_workers=max(1, args.jobs), initializer=_init_worker,
                                 initargs=(roots, sources)) as pool:
            for _ in pool.map(_render_one, todo):
                pass

    images, grades = {}, {}
    for n in range(1, PHOTO_COUNT + 1):
        path = ASSETS / f"img{n}.jpg"
        if not path.exists():
            print(f"backgrounds: {path} is missing; run without --only/--no-render", file=sys.stderr)
            return 1
        with Image.open(path) as im:
            images[n] = im.convert("RGB")
            note = im.info.get("comment", b"").decode("utf-8", "replace")
            grades[n] = note[len(GRADE_TAG):] if note.startswith(GRADE_TAG) else "?"

    failed = False
    results, problems = checks.legibility(images)
    _write_report(results, REPO / "build" / "bg-legibility.tsv")
    _print_summary(results)
    for n, issues in problems.items():
        failed = True
        print(f"backgrounds: img{n}.jpg ({quote_colour(n).role}): " + "; ".join(issues), file=sys.stderr)
    alike = checks.look_alikes(images)
    for a, b, d in alike:
        failed = True
        print(f"backgrounds: img{a}.jpg and img{b}.jpg look alike (difference {d:.1f})", file=sys.stderr)
    total = sum((ASSETS / f"img{n}.jpg").stat().st_size for n in images)
    print(f"backgrounds: {total / 1e6:.1f} MB in all; closest pairs: " +
          ", ".join(f"{a}/{b} {d:.1f}" for d, a, b in checks.nearest_pairs(images, 3)))
    if total > checks.BUDGET_BYTES:
        failed = True
        print(f"backgrounds: the set is {total / 1e6:.1f} MB, over its budget", file=sys.stderr)

    for sheet in atlases.SHEETS:
        atlases.build(sheet, images).save(REPO / sheet.file, optimize=True)
    with (ASSETS / "thumbSheets.tsv").open("w", encoding="utf-8", newline="\n") as f:
        for row in atlases.table_rows():
            f.write("\t".join(str(v) for v in row) + "\n")

    font = quote_card.font_path(REPO)
    (REPO / "docs").mkdir(exist_ok=True)
    contact_sheet.build(images, font, set(problems)).save(
        REPO / "docs" / "backgrounds-contact-sheet.png", optimize=True)
    credits.write(plan, grades, sources, fetched, roots, ASSETS / "CREDITS-backgrounds.md")

    if failed:
        print("backgrounds: FAILED (see above; docs/backgrounds-contact-sheet.png marks them)",
              file=sys.stderr)
        return 1
    print("backgrounds: all placements hold")
    return 0


def _write_report(results, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    with path.open("w", encoding="utf-8") as f:
        f.write("number\trole\tquote_aa\tquote_large\tquote_p10\tquote_median\tauthor_large\t"
                "busyness\tluminance\n")
        for n, m in sorted(results.items()):
            f.write(f"{n}\t{quote_colour(n).role}\t{m.quote_aa:.3f}\t{m.quote_large:.3f}\t"
                    f"{m.quote_p10:.2f}\t{m.quote_median:.2f}\t{m.author_large:.3f}\t"
                    f"{m.busyness:.3f}\t{m.mean_luminance:.3f}\n")


def _print_summary(results):
    by_role = {}
    for n, m in results.items():
        by_role.setdefault(quote_colour(n).role, []).append(m)
    for role, ms in sorted(by_role.items()):
        aa = sorted(m.quote_aa for m in ms)
        p10 = sorted(m.quote_p10 for m in ms)
        print(f"backgrounds: {role:13s} {len(ms):3d} images; quote at 4.5:1 over min {aa[0]:.0%} / "
              f"median {aa[len(aa) // 2]:.0%} of the centre; 10th-percentile ratio min {p10[0]:.1f}")


if __name__ == "__main__":
    sys.exit(main())
