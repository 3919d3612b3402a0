#pragma once
#include "core/input/InputBehaviour.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// An object that leaves a copy of itself in its place when it is picked up: the touched object
// is dragged away as a plain object and the copy can be picked up in turn. With limited clones
// the count goes down with each copy, and the last copy can no longer clone itself.
class SelfClonableContent : public InputBehaviour {
public:
    int maxClones = -1;  // -1: unlimited
    bool parentToRoot = true;
    Ref<SelfClonableContent> cleanCopy;  // an inactive pristine copy, the template of every later copy

    // A copy of cleanCopy (or of this object) in the source's place, under its parent, active.
    SelfClonableContent* Clone();

    // Derived content (a glass that fills) runs this first and then its own set-up.
    void OnFirstFrame() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}
};

}  // namespace Orvel::Core
