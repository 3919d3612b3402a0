#pragma once
// The colours of a mix: which colours the pieces give, the stepped gradient the whirl and the
// glass draw their particles from, and the liquid's colour (the average, a little darker and
// more saturated).
#include <random>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/particles/Gradient.h"

namespace Orvel::Game {

inline constexpr int kMixerMaxColors = 8;

// Up to eight of `colors`: all of them when there are at most eight, else eight chosen at
// random (each once). Written into `out`, which keeps its room.
void ChooseMixColors(std::span<const Color> colors, std::mt19937& random, std::vector<Color>& out);

// Stepped keys, one per colour, each holding an equal share of [0, 1], alpha 1 throughout: a
// particle sampling it at a random point takes each colour equally often. Our stepped gradients
// hold a key from its time to the next one, so key i sits at i / n.
void MakeMixGradient(std::span<const Color> colors, Gradient& out);

// The average of the colours' red, green and blue, in hue, saturation and value: saturation
// times 1.1, value times 0.85, back to red, green and blue without clamping; alpha as given.
Color MixLiquidColor(std::span<const Color> colors, float alpha);

// Hue in [0, 1), saturation and value; the inverse gives back the colour (alpha 1).
struct Hsv {
    float h = 0, s = 0, v = 0;
};
Hsv ToHsv(Color c);
Color FromHsv(Hsv hsv);

}  // namespace Orvel::Game
