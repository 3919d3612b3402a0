#!/usr/bin/env bash
# Makes the placeholder effect clips under content/audio/: short synthesized tones and noises,
# mono 16-bit at 22050 Hz, one per shared effect the game plays. Each file is named after its
# EAudio value. Needs sox (scripts/install-deps.sh installs it). Run again to remake them all;
# -R keeps the noises the same from run to run.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/content/audio"
mkdir -p "$out"
command -v sox >/dev/null || { echo "sox is missing: run scripts/install-deps.sh" >&2; exit 1; }

make() {
  local name="$1"; shift
  sox -R -n -r 22050 -c 1 -b 16 "$out/$name.wav" "$@"
  echo "$name.wav"
}

# Lifting: short rising blips. Setting down: short falling ones.
make GenericGrab         synth 0.12 sine 520-900 fade q 0.005 0.12 0.05 vol 0.5
make GenericDrop         synth 0.16 sine 320-110 fade q 0.005 0.16 0.08 vol 0.6
make CharacterGrab       synth 0.22 sine 380-1040 tremolo 18 40 fade q 0.01 0.22 0.08 vol 0.5
make CharacterDrop       synth 0.22 sine 760-240 fade q 0.005 0.22 0.1 vol 0.5
# Things into hands and onto the body: plucks and swishes.
make CharacterPickupItem synth 0.18 pluck C5 fade q 0.002 0.18 0.1 vol 0.6
make ItemPickup          synth 0.1 sine 1180 fade q 0.003 0.1 0.06 vol 0.4
make ItemHeadOn          synth 0.18 pluck E5 fade q 0.002 0.18 0.1 vol 0.6
make ItemClothOn         synth 0.24 pinknoise sinc 800-4000 fade q 0.04 0.24 0.12 vol 2
make ItemClothBack       synth 0.24 pinknoise sinc 300-1500 fade q 0.02 0.24 0.14 vol 2
# Appearing and vanishing: a sweep up with a shimmer.
make Teleport            synth 0.45 sine 300-1800 tremolo 24 60 fade q 0.02 0.45 0.15 vol 0.45

# The train's engine, for the TrainEngine sound event (content/audio/events/): a one-second loop
# of whole cycles of every tone and of the tremolo, so that it repeats without a click; rich in
# harmonics, so the tunnel's low-pass is heard. Loops live in loops/, apart from the effects.
mkdir -p "$out/loops"
sox -R -n -r 22050 -c 1 -b 16 "$out/loops/TrainEngine.wav" synth 1 square 60 synth 1 sawtooth mix 120 tremolo 10 50 vol 0.35
echo loops/TrainEngine.wav

# The opening title: a soft chime rising over three notes. Longer than an effect, so it lives
# in a folder of its own (the scene names it "intro/IntroTitle").
mkdir -p "$out/intro"
make intro/IntroTitle          channels 3 synth 1.4 pluck C5 pluck E5 pluck G5 delay 0 0.25 0.5 remix - \
                         fade q 0.005 1.4 0.6 norm -3 vol 0.6

# Ambience loops of the play places, in loops/ with the other loops: quiet, soft beds a few seconds
# long, Ogg Vorbis to keep them small. Each is made a little longer than the loop and its extra
# tail is cross-faded (equal power) into its head, so the loop point has no click and no gap.
ambience() {
  local name="$1" seconds="$2" recipe="$3"
  local fade=0.6 tmp
  tmp="$(mktemp -d)"
  local length
  length="$(awk "BEGIN { print $seconds + $fade }")"
  "$recipe" "$tmp/source.wav" "$length"
  sox "$tmp/source.wav" "$tmp/tail.wav" trim "$seconds" "$fade" fade q 0 "$fade" "$fade"
  sox "$tmp/source.wav" "$tmp/head.wav" trim 0 "$fade" fade q "$fade"
  sox -m -v 1 "$tmp/tail.wav" -v 1 "$tmp/head.wav" "$tmp/seam.wav"
  sox "$tmp/source.wav" "$tmp/middle.wav" trim "$fade" "$(awk "BEGIN { print $seconds - $fade }")"
  sox "$tmp/middle.wav" "$tmp/seam.wav" -C 3 "$out/loops/$name.ogg"
  rm -rf "$tmp"
  echo "loops/$name.ogg"
}
# A soft chirp, tone or tick at a time within a layer of the given length.
blip() {  # file length at duration synth-args...
  local file="$1" length="$2" at="$3" duration="$4"; shift 4
  sox -R -n -r 22050 -c 1 -b 16 "$file" synth "$duration" "$@" fade q 0.01 "$duration" "$(awk "BEGIN { print $duration / 2 }")" \
    pad "$at" "$(awk "BEGIN { print $length - $at - $duration }")"
}
intro_bed() {  # morning breeze and two far chimes
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" brownnoise lowpass 600 vol 0.35
  blip "$1.b.wav" "$2" 1.2 0.8 sine 1320 vol 0.05
  blip "$1.c.wav" "$2" 3.4 0.8 sine 1760 vol 0.04
  sox -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1"
}
forest_bed() {  # leaves in the wind and a few birds
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" pinknoise lowpass 1400 tremolo 0.4 40 vol 0.18
  blip "$1.b.wav" "$2" 0.7 0.12 sine 2600-3400 vol 0.08
  blip "$1.c.wav" "$2" 0.9 0.12 sine 2800-3600 vol 0.07
  blip "$1.d.wav" "$2" 3.1 0.2 sine 3200-2400 vol 0.06
  sox -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1.d.wav" "$1"
}
beach_bed() {  # waves rolling in and out, twice per loop
  sox -R -n -r 22050 -c 1 -b 16 "$1" synth "$2" brownnoise lowpass 900 tremolo 0.4 90 vol 0.15
}
candy_bed() {  # the factory's soft hum with a gentle bubbling
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" sine 110 sine 165 remix 1 vol 0.05
  sox -R -n -r 22050 -c 1 -b 16 "$1.b.wav" synth "$2" pinknoise bandpass 500 200 tremolo 6 70 vol 0.12
  sox -m "$1.a.wav" "$1.b.wav" "$1"
}
mural_bed() {  # a quiet yard: far-off street and a soft whistle
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" pinknoise lowpass 700 vol 0.14
  blip "$1.b.wav" "$2" 2.0 0.5 sine 900-1100 vol 0.03
  sox -m "$1.a.wav" "$1.b.wav" "$1"
}
market_bed() {  # a murmuring crowd
  sox -R -n -r 22050 -c 1 -b 16 "$1" synth "$2" brownnoise bandpass 450 350 tremolo 3 30 vol 0.3
}
home_bed() {  # a quiet room with a slow clock
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" brownnoise lowpass 300 vol 0.12
  blip "$1.b.wav" "$2" 0.3 0.03 sine 2200 vol 0.06
  blip "$1.c.wav" "$2" 1.3 0.03 sine 1800 vol 0.06
  blip "$1.d.wav" "$2" 2.3 0.03 sine 2200 vol 0.06
  blip "$1.e.wav" "$2" 3.3 0.03 sine 1800 vol 0.06
  sox -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1.d.wav" "$1.e.wav" "$1"
}
ambience IntroAmbience  5 intro_bed
ambience ForestAmbience 5 forest_bed
ambience BeachAmbience  5 beach_bed
ambience CandyAmbience  4 candy_bed
ambience MuralAmbience  5 mural_bed
ambience MarketAmbience 4 market_bed
ambience HomeAmbience   4 home_bed
