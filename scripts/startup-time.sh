#!/usr/bin/env bash
# How long the program takes from exec to its first drawn frame, headless: the whole process of
# `orvel --headless --mute --frames 1 --screenshot FILE` (start, content, the start-up scene, one
# frame drawn by the software renderer and written out, exit), timed RUNS times; prints each run
# and the median. The wall time of the whole process bounds the time to the first frame from above.
#   scripts/startup-time.sh [path/to/orvel] [runs]     (default build/release/app/orvel, 10 runs)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
orvel="${1:-$here/build/release/app/orvel}"
runs="${2:-10}"
[[ -x "$orvel" ]] || { echo "startup-time: no program at $orvel (build the release preset first)" >&2; exit 1; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup-time: runs must be a positive count, not '$runs'" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
echo '{}' >"$scratch/settings.json"  # the user's own settings stay untouched

run_once() {
    "$orvel" --headless --mute --frames 1 --settings "$scratch/settings.json" \
        --content "$here/content" --screenshot "$scratch/first.png" >"$scratch/out.txt" 2>&1
}

run_once || { echo "startup-time: the program failed:" >&2; cat "$scratch/out.txt" >&2; exit 1; }  # warm the file cache
[[ -s "$scratch/first.png" ]] || { echo "startup-time: no frame was drawn" >&2; exit 1; }

times=()
for ((i = 1; i <= runs; ++i)); do
    rm -f "$scratch/first.png"
    start=$(date +%s%N)
    run_once
    end=$(date +%s%N)
    [[ -s "$scratch/first.png" ]] || { echo "startup-time: run $i drew no frame" >&2; exit 1; }
    ms=$(( (end - start) / 1000000 ))
    times+=("$ms")
    echo "run $i: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }')
echo "$(tail -n 1 "$scratch/out.txt")"
echo "start to first drawn frame (whole process, headless), median of $runs: $median ms"
