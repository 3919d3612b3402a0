#pragma once
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Gives its object a z from its height on the screen: objects higher up (farther back) lie deeper.
class FakeDepthContent : public Component {
public:
    Vec2 heightRange{0, 0};  // world y at the two ends; they must differ
    Vec2 depthRange{0, 0};   // z at the lower and at the upper end
    bool useLocal = false;   // write the local z instead of the world z

    void OnLateUpdate() override;

private:
    bool warned_ = false;
};

}  // namespace Orvel::Core
