#!/usr/bin/env bash
# Times the program from its start to its first drawn frame, as a whole process: the real game
# loaded headless, one frame drawn and written out, the process ended. Prints the median and the
# range of several runs.
#   bash scripts/time-startup.sh [path/to/orvel] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
orvel=${1:-$here/build/release/app/orvel}
runs=${2:-9}
[ -x "$orvel" ] || { echo "time-startup: no program at $orvel (build the release preset first)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvel-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$orvel" --headless --mute --frames 1 --settings "$work/settings.json" --content "$here/content" \
    --screenshot "$work/first.png" >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; exit 1; }
  end=$(date +%s%N)
  [ -s "$work/first.png" ] || { echo "time-startup: no first frame was written"; exit 1; }
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "time-startup: start to first drawn frame over $runs runs: median ${sorted[$((runs / 2))]} ms (${sorted[0]}..${sorted[$((runs - 1))]} ms)"
