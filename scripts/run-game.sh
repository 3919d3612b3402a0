#!/usr/bin/env bash
# Builds the game (release) and runs it; any arguments go to the program (see --help).
# Where there is no display the program runs headless and ends with a one-line summary.
# Relative paths in the arguments (--screenshot shot.png, --replay my.json) are taken from the
# folder this script is run from, as for any other command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
(
  cd "$root"
  cmake --preset release > /dev/null
  cmake --build --preset release --target orvel
)
exec "$root/build/release/app/orvel" "$@"
