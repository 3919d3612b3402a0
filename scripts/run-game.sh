#!/usr/bin/env bash
# Builds the game (release) and runs it; any arguments go to the program (see --help).
# Where there is no display the program runs headless and ends with a one-line summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release --target orvel
exec build/release/app/orvel "$@"
