#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Gives an object with a small collider a larger touch area: a trigger circle on a child named
// "InputHelper" with an input tunnel that passes the touch on to the object. Removes itself
// after its one call.
class EasySelectionAdapt : public Component {
public:
    static constexpr float kMinRadius = 0.5f;
    static constexpr float kRadiusFactor = 0.625f;

    // `offset`: the circle's centre above the bottom of the collider's bounds, as a fraction of
    // their height.
    void Setup(float offset);
};

}  // namespace Orvel::Core
