/*
 * Builds sprites over a shared texture: the whole-texture form hands a full-size rectangle to the
 * general one, which clips it, fills in fallbacks and gives null when no area is left.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace Orvel {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, PixelRect region, Vec2 pivot,
                                             float pixelsPerUnit, std::string name) {
    if (!texture) return nullptr;
    int x0 = std::clamp(region.x, 0, texture->Width());
    int y0 = std::clamp(region.y, 0, texture->Height());
    // Corners are clamped rather than sizes: x = -10 with w = 30 on a wide enough texture keeps
    // pixels 0 to 20, so w becomes 20.
    int x1 = std::clamp(region.x + region.w, 0, texture->Width());
    int y1 = std::clamp(region.y + region.h, 0, texture->Height());
    if (x1 <= x0 || y1 <= y0) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->texture_ = std::move(texture);
    sprite->region_ = {x0, y0, x1 - x0, y1 - y0};
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    // The parameter was moved from above, so the texture's name is read through the member.
    sprite->name_ = name.empty() ? sprite->texture_->Name() : std::move(name);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, Vec2 pivot, float pixelsPerUnit,
                                             std::string name) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved into the call.
    PixelRect all{0, 0, texture->Width(), texture->Height()};
    return Create(std::move(texture), all, pivot, pixelsPerUnit, std::move(name));
}

}  // namespace Orvel
