/*
 * Collects clipped, textured quads in painting order and joins neighbours that share a texture
 * into one batch. Vertices are only appended, so each batch is a contiguous range of them.
 */
#include "platform/render/Overlay.h"

#include <algorithm>

namespace Orvel {

void OverlayList::Quad(const Texture& texture, Rect p, Rect uv, Color32 color, Rect clip) {
    if (color.a == 0) return;
    Rect cut{std::max(p.x0, clip.x0), std::max(p.y0, clip.y0), std::min(p.x1, clip.x1), std::min(p.y1, clip.y1)};
    // Drops empty cuts, and keeps the divisions below from a zero width or height.
    if (cut.x0 >= cut.x1 || cut.y0 >= cut.y1 || p.x1 <= p.x0 || p.y1 <= p.y0) return;
    // The texture follows the cut.
    auto u = [&](float x) { return uv.x0 + (uv.x1 - uv.x0) * (x - p.x0) / (p.x1 - p.x0); };
    // Cutting the left quarter off a quad with uv 0 to 1 makes its left edge start at 0.25.
    auto v = [&](float y) { return uv.y0 + (uv.y1 - uv.y0) * (y - p.y0) / (p.y1 - p.y0); };
    int first = static_cast<int>(vertices_.size());
    vertices_.push_back({{cut.x0, cut.y0}, color, {u(cut.x0), v(cut.y0)}});
    vertices_.push_back({{cut.x1, cut.y0}, color, {u(cut.x1), v(cut.y0)}});
    vertices_.push_back({{cut.x0, cut.y1}, color, {u(cut.x0), v(cut.y1)}});
    vertices_.push_back({{cut.x1, cut.y1}, color, {u(cut.x1), v(cut.y1)}});
    if (!batches_.empty() && batches_.back().texture == &texture &&
        batches_.back().firstVertex + batches_.back().vertexCount == first) {
        batches_.back().vertexCount += 4;
        return;
    }
    batches_.push_back({&texture, first, 4});
}

}  // namespace Orvel
