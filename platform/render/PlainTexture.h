#pragma once
// One white texel per world, for geometry drawn in plain colour (sprite shapes and particles
// without a sprite): one texture keeps such pieces in one batch.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/world/World.h"

namespace Orvel {

class PlainTexture : public WorldModule {
public:
    explicit PlainTexture(World&) {
        Image white(1, 1);
        white.SetPixel(0, 0, {255, 255, 255, 255});
        texture_ = Texture::FromImage(std::move(white), "white");
    }
    const Texture& White() const { return *texture_; }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace Orvel
