#pragma once
#include <cstdint>
#include <string>

#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"

namespace Orvel {

// Sorts everything drawn under its object as one unit: among the others by its own layer,
// order and z, and inside by the members' keys. Groups nest.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;

    SortingGroup();
    uint64_t Sequence() const { return sequence_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    uint64_t sequence_;
    int registryIndex_ = -1;  // place in the renderer's list while enabled
    SortingLayerCache layerCache_;
};

}  // namespace Orvel
