#pragma once
// A component that draws quads of its own among the sprites (particle systems, sprite shapes).
// It sorts as a sprite renderer does, by sorting layer, order in layer, sorting groups and z;
// its pieces (one texture each) draw in the order it gives them.
#include <cstdint>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/ViewFraming.h"
#include "platform/scene/Component.h"

namespace Orvel {

class Renderer;
class Texture;

// What a draw source writes into during a frame: positions in output pixels.
class DrawList {
public:
    const ViewFraming& Framing() const { return framing_; }
    Vec2 ToScreen(Vec2 world) const { return framing_.WorldToScreen(world); }
    // Starts a piece drawn with one texture.
    void Begin(const Texture& texture);
    // Corners in the order top-left, top-right, bottom-left, bottom-right of the texture region.
    void Quad(const DrawVertex& tl, const DrawVertex& tr, const DrawVertex& bl, const DrawVertex& br);
    void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);

private:
    friend class Renderer;
    DrawList(Renderer& renderer, const ViewFraming& framing) : renderer_(renderer), framing_(framing) {}
    void End();

    Renderer& renderer_;
    const ViewFraming& framing_;
    class DrawSource* source_ = nullptr;
    const Texture* texture_ = nullptr;
    int first_ = 0;
    int piece_ = 0;
};

class DrawSource : public Component {
public:
    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;

    DrawSource();
    void OnEnable() override;
    void OnDisable() override;

    // Called once a frame while active and enabled, at the Draw stage.
    virtual void CollectDraws(DrawList& list) = 0;
    uint64_t Sequence() const { return sequence_; }

private:
    friend class Renderer;
    friend class DrawList;
    uint64_t sequence_;
    int registryIndex_ = -1;
    SortingLayerCache layerCache_;
};

}  // namespace Orvel
