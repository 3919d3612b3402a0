#pragma once
#include <cstdint>

#include "platform/scene/Ref.h"

namespace Orvel {
class SceneObject;
}

namespace Orvel::Core {

class PhysicsObject;

// Control of a physics object taken by one requester, given back when released or destroyed.
// A handle outlived by a later taking (someone else took over a non-exclusive control, or the
// same requester took it again) gives back nothing: it no longer holds the control.
class PhysicsControl {
public:
    PhysicsControl() = default;
    PhysicsControl(const PhysicsControl&) = delete;
    PhysicsControl& operator=(const PhysicsControl&) = delete;
    PhysicsControl(PhysicsControl&& other) noexcept;
    PhysicsControl& operator=(PhysicsControl&& other) noexcept;
    ~PhysicsControl() { Release(); }

    // Still the object's current control.
    bool IsHeld() const;
    explicit operator bool() const { return IsHeld(); }
    PhysicsObject* Object() const;

    // Gives the control back: the object falls (changeBodyType) or stays kinematic. A handle
    // that no longer holds the control does nothing. True if control was given back.
    bool Release(bool clearVelocity = true, bool changeBodyType = true);

private:
    friend class PhysicsObject;
    PhysicsControl(PhysicsObject& object, SceneObject& requester, uint32_t grant);
    void Forget();

    Ref<PhysicsObject> object_;
    Ref<SceneObject> requester_;
    uint32_t grant_ = 0;
};

}  // namespace Orvel::Core
