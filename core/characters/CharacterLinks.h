#pragma once
// What a figure asks of the parts fitted to it later: hands, mouth, waist and clothing slots are
// components on the figure's own object that implement these. A figure finds them at creation
// and works with any of them missing.
#include "core/foundation/CallbackList.h"

namespace Orvel::Core {

class PhysicsObject;

// A drop target on the figure (hands, mouth, waist). Switched off while a toy holds the figure.
class ICharacterDropTarget {
public:
    virtual ~ICharacterDropTarget() = default;
    virtual void SetDropDisabled(bool disabled) = 0;
};

// The hands: what they hold is not selectable while the figure is carried by a finger.
class ICharacterHands {
public:
    virtual ~ICharacterHands() = default;
    virtual void ChangeItemSelectionState(bool selectable) = 0;
};

// Clothing slots: the figure admires what it was dressed in.
class ICharacterClothing {
public:
    virtual ~ICharacterClothing() = default;
    virtual CallbackList<>& OnClothUpdate() = 0;
};

// A conveyor belt a figure rides; belts of one group count as one. It must be a component.
class ICharacterBelt {
public:
    virtual ~ICharacterBelt() = default;
    virtual int beltGroup() const = 0;
    // The figure was picked up off the belt: stop carrying it at once.
    virtual void StopFollowing(PhysicsObject& rider) = 0;
};

}  // namespace Orvel::Core
