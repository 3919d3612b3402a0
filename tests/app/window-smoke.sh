#!/usr/bin/env bash
# Runs the program in a real window under a virtual X server (xvfb-run) for a few hundred frames,
# replaying a recorded drag while recording it again: the paths a window takes and headless runs
# never reach (window events handed to a replaced touch source, pacing, presenting).
# Usage: window-smoke.sh ORVEL_BINARY SOURCE_DIR. Exits 77 (skipped) where xvfb-run is missing,
# unless $ORVEL_REQUIRE_WINDOW_TEST is set.
set -uo pipefail
orvel="$1"
source="$2"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (scripts/install-deps.sh installs it)"
  # Continuous integration asks for the test: there a missing xvfb-run is a failure, not a skip.
  [ -n "${ORVEL_REQUIRE_WINDOW_TEST:-}" ] && exit 1
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/orvel-window-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT

frames=300
# Under the sanitizers, memory errors still stop the run; leak reports are left out for this one
# program only: the X connection brings in system libraries (D-Bus, modules SDL loads and unloads
# again) whose few hundred bytes kept to the end cannot be told apart by name.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x1024x24" "$orvel" --mute --scene sandbox --frames "$frames" \
  --replay "$source/tests/app/data/drag_block_onto_table.json" \
  --record "$work/again/touches.json" --screenshot "$work/shot.png" >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
fail() { echo "window smoke: $*"; exit 1; }
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q "in a window for $frames frames" "$work/out.txt" || fail "it did not run $frames frames in a window"
grep -q " 0 errors" "$work/out.txt" || fail "the run had errors"
[ -s "$work/shot.png" ] || fail "no screenshot of the window was written"
# The replayed touches were recorded again: finite numbers (never null) that replay once more.
[ -s "$work/again/touches.json" ] || fail "the touches were not recorded again"
if grep -q null "$work/again/touches.json"; then fail "the recording holds null"; fi
"$orvel" --headless --mute --scene sandbox --frames 200 --replay "$work/again/touches.json" >"$work/replay.txt" 2>&1 ||
  { cat "$work/replay.txt"; fail "the recording made in the window does not replay"; }
echo "window smoke: passed"
