#!/bin/bash
# Drags the red block onto the table with a real mouse in a window under Xvfb and keeps the
# last frame in docs/window-drag.png. Needs xvfb-run and xdotool (Debian packages xvfb, xdotool)
# and a release build. Run: xvfb-run -a -s "-screen 0 1024x768x24" scripts/window-drag-check.sh
cd "$(dirname "$0")/.."
build/release/app/orvel --frames 420 --mute --screenshot docs/window-drag.png --record /tmp/window-drag-touches.json > /tmp/orvel-window.log 2>&1 &
pid=$!
sleep 2
win=$(xdotool search --sync --name Orvel | head -1)
echo "window $win"
xdotool getwindowgeometry $win
xdotool mousemove --window $win 337 651
sleep 0.3
xdotool mousedown 1
for i in $(seq 1 20); do
  x=$((337 + (742-337)*i/20)); y=$((651 + (394-651)*i/20))
  xdotool mousemove --window $win $x $y
  sleep 0.03
done
sleep 0.3
xdotool mouseup 1
wait $pid
cat /tmp/orvel-window.log
