#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Orvel {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Tiled,   // the sprite repeated over `size`, from the bottom-left corner; the last tiles are cut
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a sprite at its object's pose. Draw order: sorting layer, then order in layer (sorting
// groups nest), then depth along the camera's sort axis with the farther first, then creation order.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;  // mirrors the drawing about the object's origin
    bool flipY = false;
    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units covered in tiled mode
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    SpriteRenderer();
    void OnEnable() override;
    void OnDisable() override;

    // The local rectangle drawn (before flips): the sprite's, or `size` when tiled. Zero without a sprite.
    Vec2 DrawnSize() const;
    // The world box around what it draws (or would draw when disabled): a zero-size box at the
    // object's position without a sprite.
    Bounds GetBounds() const;
    uint64_t Sequence() const { return sequence_; }

private:
    friend class Renderer;
    uint64_t sequence_;
    int registryIndex_ = -1;
    SortingLayerCache layerCache_;
};

}  // namespace Orvel
