"""The Debian packages the photographs and paper scans come from: downloaded with apt-get into a
cache outside the repository and unpacked there with dpkg -x (nothing is installed)."""

import os
import subprocess
from pathlib import Path


class SourceError(RuntimeError):
    pass


def _run(cmd: list, cwd: Path) -> subprocess.CompletedProcess:
    return subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)


def fetch(packages: list, cache: Path) -> dict:
    """Unpacks each package under cache/root/<package>; returns {package: (root, version)}."""
    debs, roots = cache / "debs", cache / "root"
    debs.mkdir(parents=True, exist_ok=True)
    roots.mkdir(parents=True, exist_ok=True)
    out = {}
    for pkg in sorted(set(packages)):
        found = sorted(debs.glob(f"{pkg}_*.deb"))
        if not found:
            # Run the download as root's own sandbox user: the cache is not the _apt user's.
            r = _run(["apt-get", "download", "-q", "-o", "APT::Sandbox::User=root", pkg], debs)
            found = sorted(debs.glob(f"{pkg}_*.deb"))
            if r.returncode != 0 or not found:
                raise SourceError(f"apt-get download {pkg} failed (try 'apt-get update'):\n"
                                  f"{r.stderr.strip()}")
        deb = found[-1]
        version = _run(["dpkg-deb", "-f", str(deb), "Version"], debs).stdout.strip()
        root = roots / pkg
        stamp = root / ".unpacked"
        if not stamp.exists() or stamp.read_text() != deb.name:
            root.mkdir(parents=True, exist_ok=True)
            r = _run(["dpkg-deb", "-x", str(deb), str(root)], debs)
            if r.returncode != 0:
                raise SourceError(f"dpkg-deb -x {deb.name} failed:\n{r.stderr.strip()}")
            stamp.write_text(deb.name)
        out[pkg] = (root, version)
    return out


def default_cache(repo: Path) -> Path:
    return Path(os.environ.get("VELMORA_BG_CACHE", repo / "build" / "bg-sources"))
