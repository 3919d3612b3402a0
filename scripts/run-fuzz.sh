#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs the scene loader's fuzz target
# for a fixed time, seeded with the test scenes and templates. Fails on any crash or sanitizer
# report. Usage: scripts/run-fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target scene_loader_fuzz scene_dict
# The dictionary names every registered component, field, operation and enum name of this build;
# the seeds hold each registered type with its fields at their defaults.
build/fuzz/fuzz/scene_dict fuzz/scene.dict build/fuzz/seeds/scene_loader > build/fuzz/scene.dict

corpus=build/fuzz/corpus/scene_loader
mkdir -p "$corpus"
cp -n content/test/scenes/*.json content/test/templates/*.json build/fuzz/seeds/scene_loader/*.json "$corpus"/ 2>/dev/null || true

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
build/fuzz/fuzz/scene_loader_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict=build/fuzz/scene.dict -artifact_prefix=build/fuzz/ "$corpus"

# The readers of outside bytes (settings, touch recordings, sprite sidecars, PNG pictures, language
# tables and marked-up text): a short run each, seeded from content/ and the tests' own files; corpora grow in
# build/fuzz/corpus/ from run to run. Seconds per target: ORVEL_FUZZ_READER_SECONDS (default 15).
reader_seconds="${ORVEL_FUZZ_READER_SECONDS:-15}"
run_reader() {  # name max_len seed-files...   (fuzz/<name>.dict is used when there is one)
  local name="$1" max_len="$2"
  shift 2
  local corpus="build/fuzz/corpus/$name" dict=()
  mkdir -p "$corpus"
  cp -n "$@" "$corpus"/ 2>/dev/null || true
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$reader_seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="build/fuzz/$name-" "${dict[@]}" "$corpus"
}
cmake --build build/fuzz --target settings_fuzz replay_fuzz sprite_sidecar_fuzz png_fuzz text_fuzz
run_reader settings 8192 fuzz/seeds/settings/*.json
run_reader replay 8192 tests/app/data/*.json
run_reader sprite_sidecar 4096 content/sprites/*.json
run_reader png 16384 content/sprites/*.png
run_reader text 8192 content/text/*.json

# The clip decoder, seeded with the game's sounds and the test clips (WAV, Ogg Vorbis, FLAC), for
# ORVEL_AUDIO_FUZZ_SECONDS (default 30). A slow input counts as a failure: a short clip must
# never take seconds to decode.
audio_seconds="${ORVEL_AUDIO_FUZZ_SECONDS:-30}"
cmake --build build/fuzz --target audio_clip_fuzz
audio_corpus=build/fuzz/corpus/audio_clip
mkdir -p "$audio_corpus"
cp -n content/audio/*.wav tests/platform/audio/data/*.ogg tests/platform/audio/data/*.flac "$audio_corpus"/ 2>/dev/null || true
build/fuzz/fuzz/audio_clip_fuzz -max_total_time="$audio_seconds" -max_len=24576 -timeout=2 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/audio- "$audio_corpus"

# Animation clips, controllers and sprite libraries, seeded with the test content's animation data.
cmake --build build/fuzz --target animation_data_fuzz
run_reader animation_data 4096 content/test/animations/*.json content/test/animators/*.json

# Sound events, seeded with the content's events.
cmake --build build/fuzz --target sound_event_fuzz
run_reader sound_event 4096 content/audio/events/*.json
