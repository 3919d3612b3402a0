#pragma once
#include <memory>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/math/Bounds.h"
#include "platform/render/Texture.h"

namespace Orvel {

// A rectangle in texture pixels, x to the right and y down from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A region of a texture drawn as a quad. The pivot is the point of the region that sits on
// the object's position, in fractions of the region from its bottom-left corner.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // The region is clipped to the texture; an empty region gives no sprite.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, PixelRect region,
                                                Vec2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

    const std::string& Name() const { return name_; }
    const Texture& GetTexture() const { return *texture_; }
    const std::shared_ptr<const Texture>& TexturePtr() const { return texture_; }
    PixelRect Region() const { return region_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vec2 Size() const { return {region_.w / pixelsPerUnit_, region_.h / pixelsPerUnit_}; }
    // The sprite's box in its own units, the pivot at the origin.
    Bounds LocalBounds() const {
        Vec2 size = Size();
        return {{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0}, {size.x, size.y, 0}};
    }

private:
    Sprite() = default;
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    PixelRect region_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Orvel
