"""Reads the plan of the 134 backgrounds and the list of packaged sources, and checks that they
are complete and consistent before anything is rendered."""

import csv
from dataclasses import dataclass
from pathlib import Path

from colour_tables import PHOTO_COUNT

HERE = Path(__file__).resolve().parent
KINDS = ("photo", "paper", "generated")
GENERATORS = ("gradient", "bokeh", "sky", "waves", "night_sky")


class PlanError(ValueError):
    pass


@dataclass(frozen=True)
class Source:
    key: str
    package: str
    path: str
    title: str
    author: str
    licence: str
    tier: str
    note: str


@dataclass(frozen=True)
class Entry:
    number: int
    kind: str
    source: str
    params: str
    grade: str
    title: str


def _rows(path: Path):
    with path.open(encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE))


def load_sources(path: Path = HERE / "sources.tsv") -> dict:
    out = {}
    for r in _rows(path):
        s = Source(**{k: (r.get(k) or "").strip() for k in Source.__dataclass_fields__})
        if not s.licence or s.tier not in ("A", "B", "C"):
            raise PlanError(f"{path.name}: {s.key} needs a licence and a tier A, B or C")
        if s.key in out:
            raise PlanError(f"{path.name}: key {s.key} twice")
        out[s.key] = s
    return out


def load_plan(sources: dict, path: Path = HERE / "plan.tsv") -> list:
    entries, seen = [], set()
    for r in _rows(path):
        try:
            n = int(r["number"])
        except (TypeError, ValueError):
            raise PlanError(f"{path.name}: bad number {r.get('number')!r}") from None
        e = Entry(n, r["kind"].strip(), r["source"].strip(), r["params"].strip(),
                  r["grade"].strip(), (r.get("title") or "").strip())
        if not 1 <= n <= PHOTO_COUNT or n in seen:
            raise PlanError(f"{path.name}: number {n} out of range or given twice")
        if e.kind not in KINDS:
            raise PlanError(f"{path.name}: {n}: kind {e.kind!r} is not one of {KINDS}")
        if e.kind == "generated" and e.source not in GENERATORS:
            raise PlanError(f"{path.name}: {n}: no generator {e.source!r}")
        if e.kind != "generated" and e.source not in sources:
            raise PlanError(f"{path.name}: {n}: source {e.source!r} is not in sources.tsv")
        seen.add(n)
        entries.append(e)
    missing = sorted(set(range(1, PHOTO_COUNT + 1)) - seen)
    if missing:
        raise PlanError(f"{path.name}: no background for {missing}")
    return sorted(entries, key=lambda e: e.number)
