#!/usr/bin/env bash
# Builds everything (debug) and runs every test. Pass "asan" to use the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/install-deps.sh
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
