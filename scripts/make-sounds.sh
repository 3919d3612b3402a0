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
  sox -R "$tmp/source.wav" "$tmp/tail.wav" trim "$seconds" "$fade" fade q 0 "$fade" "$fade"
  sox -R "$tmp/source.wav" "$tmp/head.wav" trim 0 "$fade" fade q "$fade"
  sox -R -m -v 1 "$tmp/tail.wav" -v 1 "$tmp/head.wav" "$tmp/seam.wav"
  sox -R "$tmp/source.wav" "$tmp/middle.wav" trim "$fade" "$(awk "BEGIN { print $seconds - $fade }")"
  sox -R "$tmp/middle.wav" "$tmp/seam.wav" -C 3 "$out/loops/$name.ogg"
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
  sox -R -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1"
}
forest_bed() {  # leaves in the wind and a few birds
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" pinknoise lowpass 1400 tremolo 0.4 40 vol 0.18
  blip "$1.b.wav" "$2" 0.7 0.12 sine 2600-3400 vol 0.08
  blip "$1.c.wav" "$2" 0.9 0.12 sine 2800-3600 vol 0.07
  blip "$1.d.wav" "$2" 3.1 0.2 sine 3200-2400 vol 0.06
  sox -R -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1.d.wav" "$1"
}
beach_bed() {  # waves rolling in and out, twice per loop
  sox -R -n -r 22050 -c 1 -b 16 "$1" synth "$2" brownnoise lowpass 900 tremolo 0.4 90 vol 0.15
}
candy_bed() {  # the factory's soft hum with a gentle bubbling
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" sine 110 sine 165 remix 1 vol 0.05
  sox -R -n -r 22050 -c 1 -b 16 "$1.b.wav" synth "$2" pinknoise bandpass 500 200 tremolo 6 70 vol 0.12
  sox -R -m "$1.a.wav" "$1.b.wav" "$1"
}
mural_bed() {  # a quiet yard: far-off street and a soft whistle
  sox -R -n -r 22050 -c 1 -b 16 "$1.a.wav" synth "$2" pinknoise lowpass 700 vol 0.14
  blip "$1.b.wav" "$2" 2.0 0.5 sine 900-1100 vol 0.03
  sox -R -m "$1.a.wav" "$1.b.wav" "$1"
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
  sox -R -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1.d.wav" "$1.e.wav" "$1"
}
# The lever of every place: a creaking pull and a softer spring back, in place/.
mkdir -p "$out/place"
make place/LeverPull synth 0.3 sawtooth 180-90 lowpass 1200 tremolo 30 60 fade q 0.01 0.3 0.1 vol 0.25
make place/LeverBack synth 0.25 sine 500-800 fade q 0.01 0.25 0.1 vol 0.3
ambience IntroAmbience  5 intro_bed
ambience ForestAmbience 5 forest_bed
ambience BeachAmbience  5 beach_bed
ambience CandyAmbience  4 candy_bed
ambience MuralAmbience  5 mural_bed
ambience MarketAmbience 4 market_bed
ambience HomeAmbience   4 home_bed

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

# The trains: the map train's whistle (two tones together) and the side train's lever. Not shared
# effects, so they live in a folder of their own (the scenes name them "train/...").
mkdir -p "$out/train"
make train/TrainWhistle        synth 0.6 sine 880 sine 1320 remix 1-2 fade q 0.03 0.6 0.2 vol 0.35
make train/TrainLeverPull      synth 0.25 square 180-90 vol 0.4 lowpass 1200 fade q 0.005 0.25 0.1
make train/TrainLeverBack      synth 0.2 square 90-160 vol 0.35 lowpass 1200 fade q 0.005 0.2 0.08

# Touch sounds: every toy and figure answers a touch with a voice of its own and a thud when it
# is let go (the shared grab blip stays as the lift); the bench a soft cushion puff when a figure
# sits. Blocks and balls share one clip each and are told apart by their sources' pitch. Made in
# float and levelled like the food sounds, so none stands out; in touch/, named "touch/<Name>".
mkdir -p "$out/touch"
make_touch() {
  local name="$1"; shift
  local tmp rms
  tmp="$(mktemp --suffix=.wav)"
  sox -R -n -r 22050 -c 1 -e floating-point -b 32 "$tmp" "$@"
  rms="$(sox "$tmp" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
  sox -R "$tmp" -e signed-integer -b 16 "$out/touch/$name.wav" gain "$(awk -v r="$rms" 'BEGIN { print -22 - r }')"
  rm -f "$tmp"
  echo "touch/$name.wav"
}
# Toys: a wooden knock, a rising boing, a twinkle, clinks, a soft drum beat, a quack, a wicker
# creak, a rattle, a squeak, a flutter.
make_touch Block      synth 0.14 pluck D4 lowpass 2500 fade q 0.002 0.14 0.1
make_touch Ball       synth 0.25 sine 300-700 tremolo 14 40 fade q 0.01 0.25 0.1
make_touch Star       synth 0.4 pluck E6 synth 0.4 pluck mix B6 fade q 0.002 0.4 0.3
make_touch Cup        synth 0.18 sine 2100 synth 0.18 sine mix 3150 fade q 0.002 0.18 0.15
make_touch Mug        synth 0.2 sine 1500 synth 0.2 sine mix 2250 fade q 0.002 0.2 0.16
make_touch Drum       synth 0.35 sine 110-55 synth 0.35 brownnoise mix lowpass 800 fade q 0.002 0.35 0.3
make_touch Duck       synth 0.22 sawtooth 600-450 bandpass 1100 600 tremolo 30 60 fade q 0.01 0.22 0.08
make_touch Basket     synth 0.3 sawtooth 140-110 tremolo 35 80 lowpass 1500 fade q 0.01 0.3 0.12
make_touch Rattle     synth 0.3 pinknoise bandpass 3000 1500 tremolo 18 100 fade q 0.005 0.3 0.1
make_touch Teddy      synth 0.25 sine 600-900 tremolo 8 30 fade q 0.02 0.25 0.1
make_touch Flag       synth 0.35 pinknoise lowpass 2000 tremolo 12 70 fade q 0.03 0.35 0.15
# Figures: a chirp, a mew, a grunt, a soft hoo.
make_touch Bird       synth 0.16 sine 2200-3000 tremolo 24 50 fade q 0.01 0.16 0.06
make_touch Cat        synth 0.3 triangle 520-760 tremolo 6 20 lowpass 3000 fade q 0.02 0.3 0.12
make_touch Pig        synth 0.25 sawtooth 180-140 lowpass 700 tremolo 20 60 fade q 0.01 0.25 0.1
make_touch Wolf       synth 0.4 sine 300-450 tremolo 5 20 fade q 0.04 0.4 0.15
# Setting down: a knock on wood, a soft pat, a bounce, a footstep; sitting: a cushion's puff.
make_touch LandWood   synth 0.12 sine 120-70 synth 0.12 brownnoise mix lowpass 600 fade q 0.002 0.12 0.1
make_touch LandSoft   synth 0.16 pinknoise lowpass 400 fade q 0.01 0.16 0.12
make_touch LandBounce synth 0.2 sine 180-90 tremolo 20 90 fade q 0.002 0.2 0.15
make_touch LandFigure synth 0.14 brownnoise lowpass 350 fade q 0.005 0.14 0.1
make_touch Seat       synth 0.25 pinknoise lowpass 500 synth 0.25 sine mix 220-160 fade q 0.02 0.25 0.15
# Picking up food where the food sounds have none of their own: a crisp snap for crunchy food, a
# soft squelch for gooey food, a slosh for soup.
make_touch PickCrunchy synth 0.12 pinknoise sinc 1200-5000 tremolo 30 80 fade q 0.003 0.12 0.08
make_touch PickGooey   synth 0.22 sine 240-180 tremolo 12 60 fade q 0.02 0.22 0.1
make_touch PickSoup    synth 0.3 brownnoise lowpass 900 tremolo 5 70 fade q 0.03 0.3 0.12
# The toy box's lid: a wooden creak as it opens, a soft clap as it shuts.
make_touch LidOpen     synth 0.3 sawtooth 220-330 tremolo 25 70 lowpass 1400 fade q 0.01 0.3 0.12
make_touch LidClose    synth 0.14 sine 160-90 synth 0.14 brownnoise mix lowpass 700 fade q 0.002 0.14 0.1
# The market's fruit, one clip at each fruit's pitch: a soft, juicy plop; its glass clinks as a cup.
make_touch Fruit       synth 0.18 sine 420-260 synth 0.18 pinknoise mix lowpass 1800 tremolo 9 40 fade q 0.005 0.18 0.1

# The smoothie mixer: a soft low motor hum for the mix, a click of its knob, the lid's light
# lift and tap, a gentle falling glug for pouring into the glass, and the fruit's pick-up. Kept quiet and rounded
# (low-passed, faded in and out); the scenes name them "mixer/...".
mkdir -p "$out/mixer"
make mixer/MixerMotor          synth 2.8 sine 110 triangle 220 remix 1-2 tremolo 14 35 lowpass 700 \
                               fade q 0.25 2.8 0.6 vol 0.6
make mixer/MixerSwitch         synth 0.08 sine 900-600 fade q 0.003 0.08 0.04 vol 0.45
make mixer/MixerLidOpen        synth 0.16 sine 420-640 fade q 0.005 0.16 0.08 vol 0.45
make mixer/MixerLidClose       synth 0.14 sine 520-300 fade q 0.005 0.14 0.07 vol 0.5
make mixer/MixerPour           synth 1.3 sine 520-260 tremolo 9 70 lowpass 1500 fade q 0.08 1.3 0.4 vol 0.5
# A fruit picked up from its box: a small soft squish.
make mixer/FruitPick           synth 0.16 pinknoise sinc 300-1600 tremolo 12 60 fade q 0.01 0.16 0.08 vol 0.8

# Keep this last: levels every clip made above to one loudness (RMS -22 dBFS; the ambience loops
# -26, a bed under the rest), so that no clip is more than 6 dB louder than another; the check
# is tests/app/ClipLevelsTest.cpp. Clips already within half a dB are left as they are.
level_clip() {
  local file="$1" target="$2" rms gain tmp
  rms="$(sox "$file" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
  gain="$(awk -v r="$rms" -v t="$target" 'BEGIN { g = t - r; if (g > -0.5 && g < 0.5) print ""; else print g }')"
  [ -n "$gain" ] || return 0
  tmp="$(mktemp --suffix=".${file##*.}")"
  if [ "${file##*.}" = ogg ]; then
    sox -R -D "$file" -C 3 "$tmp" gain "$gain"
  else
    sox -R -D "$file" -e signed-integer -b 16 "$tmp" gain "$gain"
  fi
  mv "$tmp" "$file"
  echo "levelled ${file#"$out"/} by $gain dB"
}
while IFS= read -r clip; do
  case "$clip" in
    */loops/*Ambience.ogg) level_clip "$clip" -26 ;;
    *) level_clip "$clip" -22 ;;
  esac
done < <(find "$out" -type f \( -name '*.wav' -o -name '*.ogg' -o -name '*.flac' \) | sort)
