#pragma once
#include "core/foundation/ISystem.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// A scene service with the project's depth setting.
class PhysicsSettings : public Component, public ISystem {
public:
    float depth = 1;

    float GetDepth() const { return depth; }
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Orvel::Core
