#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs the scene loader's fuzz target
# for a fixed time, seeded with the test scenes and templates. Fails on any crash or sanitizer
# report. Usage: scripts/run-fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target scene_loader_fuzz

corpus=build/fuzz/corpus/scene_loader
mkdir -p "$corpus"
cp -n content/test/scenes/*.json content/test/templates/*.json "$corpus"/ 2>/dev/null || true

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
build/fuzz/fuzz/scene_loader_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/scene.dict -artifact_prefix=build/fuzz/ "$corpus"

# Animation clips, controllers and sprite libraries, seeded with the test content's animation data.
cmake --build build/fuzz --target animation_data_fuzz
corpus=build/fuzz/corpus/animation
mkdir -p "$corpus"
cp -n content/test/animations/*.json content/test/animators/*.json "$corpus"/ 2>/dev/null || true
build/fuzz/fuzz/animation_data_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/ "$corpus"
