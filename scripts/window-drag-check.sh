#!/usr/bin/env bash
# Drags the red block onto the table with a real mouse in a real window and keeps what came of it:
# the last frame (window-drag.png), the touches recorded (window-drag-touches.json) and the
# program's output (window-drag.log), in OUTPUT_DIR (default: a new temporary folder; never the
# repository). Without a display it runs itself under a virtual X server (xvfb-run).
# Needs xvfb-run and xdotool (scripts/install-deps.sh installs them) and a release build
# (scripts/run-game.sh makes one). Usage: scripts/window-drag-check.sh [OUTPUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$(mktemp -d "${TMPDIR:-/tmp}/orvel-window-drag.XXXXXX")}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
for tool in xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
orvel="$root/build/release/app/orvel"
[ -x "$orvel" ] || { echo "no release build: run scripts/run-game.sh --help first" >&2; exit 1; }

# The window is pinned to 1024 x 768 so the drag below starts on the block and ends over the table.
"$orvel" --scene sandbox --window 1024x768 --frames 420 --mute --screenshot "$out/window-drag.png" \
  --record "$out/window-drag-touches.json" > "$out/window-drag.log" 2>&1 &
pid=$!
win=$(xdotool search --sync --name Orvel | head -1)
sleep 1
xdotool getwindowgeometry "$win"
xdotool mousemove --window "$win" 337 651
sleep 0.3
xdotool mousedown 1
for i in $(seq 1 20); do
  x=$((337 + (742 - 337) * i / 20)); y=$((651 + (394 - 651) * i / 20))
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.03
done
sleep 0.3
xdotool mouseup 1
wait "$pid"
cat "$out/window-drag.log"
echo "window drag check: results in $out"
