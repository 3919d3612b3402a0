#pragma once
#include <vector>

#include "platform/render/RenderBackend.h"

namespace Orvel {

// Quads drawn over the world after the sprites, in output pixels (y down), axis-aligned and cut
// to a clip rectangle on the CPU: the UI draws through this.
class OverlayList {
public:
    struct Rect {
        float x0, y0, x1, y1;  // output pixels, y down; x0 < x1, y0 < y1
    };

    void Clear() {
        vertices_.clear();
        batches_.clear();
    }
    // A textured quad: `uv` in fractions of the texture, v down. Nothing outside `clip` is drawn.
    void Quad(const Texture& texture, Rect pixels, Rect uv, Color32 color, Rect clip);

    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }

private:
    std::vector<DrawVertex> vertices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace Orvel
