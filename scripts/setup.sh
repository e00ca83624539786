#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the simulator need, when they are missing.
# Safe to run again: it does nothing once everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfreetype-dev libharfbuzz-dev
  libsqlite3-dev sqlite3 libsqlitecpp-dev libicu-dev fonts-dejavu-core
  libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Only needed to rebuild the committed assets (make assets) and to look at the window and press
# its keys without a desktop (Xvfb, xdotool).
if [ "${VELMORA_ASSET_TOOLS:-0}" = 1 ]; then
  packages+=(python3 python3-pil librsvg2-bin imagemagick fonts-material-design-icons-iconfont
             fonts-lato fonts-roboto-unhinted fonts-comfortaa python3-fonttools python3-numpy xvfb xdotool)
  # The fonts come from npm's registry; take Debian's npm only where no npm is installed.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
