#!/bin/sh
# Turns the placeholder art in content/art/*.svg into the PNG sprites in content/sprites/.
# A sprite keeps its SVG's pixel size (100 pixels are one world unit). Needs rsvg-convert
# (Debian package librsvg2-bin). Usage: scripts/make-art.sh [name ...]  (default: all)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
art="$root/content/art"
out="$root/content/sprites"
command -v rsvg-convert >/dev/null || { echo "make-art: rsvg-convert not found (apt-get install librsvg2-bin)" >&2; exit 1; }
mkdir -p "$out"
if [ "$#" -eq 0 ]; then
    set -- $(cd "$art" && ls *.svg | sed 's/\.svg$//')
fi
for name in "$@"; do
    src="$art/$name.svg"
    [ -f "$src" ] || { echo "make-art: no $src" >&2; exit 1; }
    rsvg-convert --format=png --output="$out/$name.png" "$src"
    echo "$name.png"
done
