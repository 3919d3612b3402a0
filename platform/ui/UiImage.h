#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Orvel {

enum class UiImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // corners kept at their size, edges and middle stretched (nine-slice)
};

// A picture filling its RectTransform: a sprite, or a plain colour when there is none.
class UiImage : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    UiImageType imageType = UiImageType::Simple;
    // Slice borders in sprite pixels: left and bottom, right and top.
    Vec2 borderMin{};
    Vec2 borderMax{};
    bool raycastTarget = true;  // touches find it

    // The colour a button puts on its target image (multiplied with `color`).
    Color tint = Color::White();
};

}  // namespace Orvel
