/*
 * Turns the pieces' colours into what a mix shows. ChooseMixColors limits the list, and its result
 * feeds MakeMixGradient for the particles and MixLiquidColor for the jug. The latter averages in
 * red, green and blue, then goes through ToHsv and FromHsv to shift saturation and value.
 */
#include "game/toys/mixer/MixerColors.h"

#include <algorithm>
#include <cmath>

namespace Orvel::Game {

void ChooseMixColors(std::span<const Color> colors, std::mt19937& random, std::vector<Color>& out) {
    out.assign(colors.begin(), colors.end());
    if (out.size() <= static_cast<size_t>(kMixerMaxColors)) return;
    // A partial shuffle: the first eight are a uniform choice without repetition.
    for (int i = 0; i < kMixerMaxColors; ++i) {
        // Drawing only from place i onwards leaves the settled places alone. With ten colours the
        // first draw covers 0 to 9 and the last, at i = 7, covers 7 to 9.
        std::uniform_int_distribution<size_t> pick(static_cast<size_t>(i), out.size() - 1);
        std::swap(out[static_cast<size_t>(i)], out[pick(random)]);
    }
    out.resize(kMixerMaxColors);
}

void MakeMixGradient(std::span<const Color> colors, Gradient& out) {
    out.mode = Gradient::Mode::Fixed;
    out.keys.clear();
    const float n = static_cast<float>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        // Four colours get keys at 0, 0.25, 0.5 and 0.75. An empty list gives no keys, and the
        // division by n is never reached.
        Color c = colors[i];
        c.a = 1;
        out.keys.push_back({static_cast<float>(i) / n, c});
    }
}

Hsv ToHsv(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float d = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? d / max : 0;
    // A grey has no hue: h stays 0, and the divisions by d below are avoided.
    if (d <= 0) return out;
    float h;
    // Adding 6 keeps the hue from going negative: {1, 0, 0.5} gives -0.5 + 6 = 5.5, so h is about
    // 0.917.
    if (max == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (max == c.g) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    out.h = h / 6;
    return out;
}

Color FromHsv(Hsv hsv) {
    // Whole turns drop out: a hue of 1.25 becomes 0.25 * 6 = 1.5, which is sector 1 with f = 0.5.
    const float h = (hsv.h - std::floor(hsv.h)) * 6;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float v = hsv.v;
    const float p = v * (1 - hsv.s);
    const float q = v * (1 - hsv.s * f);
    const float t = v * (1 - hsv.s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

Color MixLiquidColor(std::span<const Color> colors, float alpha) {
    Color sum{0, 0, 0, 1};
    for (const Color& c : colors) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
    }
    // No colours at all give black rather than a division by zero.
    const float n = colors.empty() ? 1.0f : static_cast<float>(colors.size());
    Hsv hsv = ToHsv({sum.r / n, sum.g / n, sum.b / n, 1});
    // The average {1, 0.5, 0} has saturation 1 and value 1, which become 1.1 and 0.85; its blue
    // then comes out as 0.85 * (1 - 1.1) = -0.085.
    hsv.s *= 1.1f;
    hsv.v *= 0.85f;
    Color out = FromHsv(hsv);
    out.a = alpha;
    return out;
}

}  // namespace Orvel::Game
