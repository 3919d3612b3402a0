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
