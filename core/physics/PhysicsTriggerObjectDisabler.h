#pragma once
#include <vector>

#include "core/physics/TriggerObjectDisabler.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class PhysicsObject;

// A trigger area that switches off the physics objects let go inside it: one that arrives on
// its own is switched off at once, one that a finger carries in waits until it is let go or has
// come to rest, and survives when carried out again.
class PhysicsTriggerObjectDisabler : public TriggerObjectDisabler {
public:
    const std::vector<Ref<PhysicsObject>>& objects() const { return objects_; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    std::vector<Ref<PhysicsObject>> objects_;
};

}  // namespace Orvel::Core
