#pragma once
// Moves renderers to another sorting layer while its switch is on, and back to their own
// layers when it is off.
#include <string>
#include <vector>

#include "core/input/ISwitchTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteLayerChanger : public Component, public ISwitchTarget {
public:
    std::vector<Ref<SpriteRenderer>> renderers;
    std::string layerName;

    void OnCreate() override;
    void ChangeState(bool isOn) override;

    const std::vector<std::string>& StartLayerIds() const { return startLayerIds_; }

private:
    std::vector<std::string> startLayerIds_;  // each renderer's layer when created
};

}  // namespace Orvel::Core
