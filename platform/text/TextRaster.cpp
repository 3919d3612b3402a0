/*
 * Paints the pieces of a finished layout into a fresh picture. Each piece is rendered in white by
 * SDL_ttf, then tinted and blended at its laid-out position. The pixel size must be the one the
 * layout was built with, or the glyphs no longer match the measured widths.
 */
#include "platform/text/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Orvel {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Puts a white-on-clear glyph surface into the picture, tinted, over what is there.
void Compose(const SDL_Surface* glyphs, int left, int top, Color tint, Image& out) {
    const auto* format = glyphs->format;
    for (int y = 0; y < glyphs->h; ++y) {
        int oy = top + y;
        if (oy < 0 || oy >= out.Height()) continue;
        // The pitch counts bytes, so the row is found on a byte pointer before it is read as
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) + y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            int ox = left + x;
            if (ox < 0 || ox >= out.Width()) continue;
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], format, &r, &g, &b, &a);
            float alpha = (a / 255.0f) * tint.a;
            if (alpha <= 0) continue;
            Color32 below = out.Pixel(ox, oy);
            float keep = 1.0f - alpha;
            float outA = alpha + below.a / 255.0f * keep;
            // Colours are stored without alpha multiplied in, hence the division by outA.
            // Half-opaque white over opaque black gives 0.5 / 1, stored as 128; over a clear pixel
            // the tint comes out unchanged, so edges don't darken.
            auto mix = [&](float top, uint8_t under) {
                return outA > 0 ? (top * alpha + under / 255.0f * (below.a / 255.0f) * keep) / outA : 0.0f;
            };
            out.SetPixel(ox, oy, {ToByte(mix(r / 255.0f * tint.r, below.r)), ToByte(mix(g / 255.0f * tint.g, below.g)),
                                  ToByte(mix(b / 255.0f * tint.b, below.b)), ToByte(outA)});
        }
    }
}

}  // namespace

void RasterizeText(FontLibrary& fonts, const TextLayout& layout, int pixelSize, Color color, Image& out) {
    // At least one pixel each way, even for an empty text.
    int w = std::max(1, int(std::ceil(layout.boxWidth))), h = std::max(1, int(std::ceil(layout.height)));
    out = Image(w, h);
    for (const TextPiece& piece : layout.pieces) {
        if (piece.text.empty() || piece.text.find_first_not_of(' ') == std::string::npos) continue;
        TTF_Font* font = fonts.Get(piece.face, pixelSize);
        if (!font) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_LockSurface(glyphs);
        Color tint = color;
        // The alphas multiply, so fading the whole text also fades pieces with their own colour:
        // 0.5 of 0.5 gives 0.25.
        if (piece.hasColor) tint = {piece.color.r, piece.color.g, piece.color.b, piece.color.a * color.a};
        Compose(glyphs, int(std::lround(piece.x)), int(std::lround(piece.y)), tint, out);
        SDL_UnlockSurface(glyphs);
        SDL_FreeSurface(glyphs);
    }
}

}  // namespace Orvel
