#pragma once

namespace Orvel::Core {

// A touchable component that is not an InputBehaviour: the input manager calls every component
// of the main hit object that implements this, in component order.
class IInputTarget {
public:
    virtual ~IInputTarget() = default;
    virtual void OnTouchDown() = 0;
    virtual void OnTouchUp() = 0;
};

}  // namespace Orvel::Core
