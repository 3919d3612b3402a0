#pragma once

namespace Orvel::Core {

// A component that wants to hear when the place it belongs to is entered and left. The travel
// code (destinations) finds these on a place's objects and calls them in this order: OnEnter on
// arrival, OnBeginLeave when leaving starts, OnLeave once the place is left.
class IDestinationObject {
public:
    virtual ~IDestinationObject() = default;
    virtual void OnEnter() = 0;
    virtual void OnBeginLeave() = 0;
    virtual void OnLeave() = 0;
};

}  // namespace Orvel::Core
