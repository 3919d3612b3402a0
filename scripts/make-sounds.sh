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

# Food and drink: soft bites, slurps, gulps and pleased hums, two or three of each so that a
# figure never hears the same one twice in a row. Each is levelled to one loudness (RMS -22 dBFS),
# so none stands out; made in float first, so the levelling never clips. They live in food/, apart
# from the shared effects, and are named in scene data as food/<Name>.
mkdir -p "$out/food"
make_food() {
  local name="$1"; shift
  local tmp
  tmp="$(mktemp --suffix=.wav)"
  sox -R -n -r 22050 -c 1 -e floating-point -b 32 "$tmp" "$@"
  local rms
  rms="$(sox "$tmp" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
  sox -R "$tmp" -e signed-integer -b 16 "$out/food/$name.wav" gain "$(awk -v r="$rms" 'BEGIN { print -22 - r }')"
  rm -f "$tmp"
  echo "food/$name.wav"
}
# Crunchy food: pulses of low noise, a quick rhythm of crunches; a pig's are lower and slower,
# a bird's are light pecks.
make_food Crunch1       synth 0.30 brownnoise sinc 300-2500 tremolo 13 100 fade q 0.01 0.30 0.08
make_food Crunch2       synth 0.34 brownnoise sinc 250-2000 tremolo 10 100 fade q 0.01 0.34 0.10
make_food Crunch3       synth 0.26 brownnoise sinc 400-3000 tremolo 16 100 fade q 0.01 0.26 0.08
make_food CrunchPig1    synth 0.38 brownnoise sinc 150-1200 tremolo 7 100 fade q 0.01 0.38 0.12
make_food CrunchPig2    synth 0.42 brownnoise sinc 120-1000 tremolo 6 100 fade q 0.01 0.42 0.12
make_food Peck1         synth 0.20 pinknoise sinc 1500-4500 tremolo 22 100 fade q 0.005 0.20 0.06
make_food Peck2         synth 0.22 pinknoise sinc 1200-4000 tremolo 18 100 fade q 0.005 0.22 0.06
# Fruit: a juicy, wet smack; an apple: a crisp snap.
make_food Fruit1        synth 0.28 pinknoise sinc 200-1400 tremolo 5 90 fade q 0.02 0.28 0.12
make_food Fruit2        synth 0.32 pinknoise sinc 250-1100 tremolo 4 90 fade q 0.02 0.32 0.14
make_food Apple1        synth 0.16 pinknoise sinc 900-4000 fade q 0.003 0.16 0.10
make_food Apple2        synth 0.20 pinknoise sinc 700-3500 tremolo 9 60 fade q 0.003 0.20 0.12
make_food AppleUp       synth 0.14 pluck G5 fade q 0.002 0.14 0.08
# Gooey food: a low, wobbling "mmm".
make_food Gooey1        synth 0.36 sine 190-150 tremolo 6 50 fade q 0.03 0.36 0.12
make_food Gooey2        synth 0.40 sine 170-140 tremolo 5 50 fade q 0.03 0.40 0.14
# Soup: a rising slurp.
make_food Soup1         synth 0.40 sine 260-620 tremolo 28 60 fade q 0.03 0.40 0.12
make_food Soup2         synth 0.44 sine 240-560 tremolo 24 60 fade q 0.03 0.44 0.14
# Drinking: round gulps falling in pitch.
make_food Gulp1         synth 0.18 sine 300-140 fade q 0.01 0.18 0.08
make_food Gulp2         synth 0.20 sine 270-120 fade q 0.01 0.20 0.08
make_food Gulp3         synth 0.16 sine 330-160 fade q 0.01 0.16 0.07
# Pleased after food: a hum rising at each figure's own pitch.
make_food YumBird       synth 0.30 sine 620-820 tremolo 7 30 fade q 0.03 0.30 0.10
make_food YumWolf       synth 0.36 sine 180-240 tremolo 5 30 fade q 0.03 0.36 0.12
make_food YumPig        synth 0.34 sine 230-300 tremolo 9 40 fade q 0.03 0.34 0.12
make_food YumCat        synth 0.32 sine 440-560 tremolo 6 30 fade q 0.03 0.32 0.10
