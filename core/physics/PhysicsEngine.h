#pragma once
#include <optional>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// A simple motor for a rigid body. Each request (accelerate, brake, full stop) is carried out
// by one later physics step and gives one step's worth of change, so a control that is held
// calls it again and again. When several wait, the full stop goes first, then the brake, then
// the acceleration; the others wait for the next steps.
class PhysicsEngine : public Component {
public:
    float power = 1;       // velocity change per second while accelerating
    float brakePower = 1;  // velocity change per second while braking
    float maxSpeed = 1;    // horizontal target speed
    Ref<Rigidbody> rigidbody;  // the own body when not set

    // Pending requests.
    std::optional<bool> moveForward;
    bool brake = false;
    bool fullStop = false;

    // Towards +x when forward, else towards -x.
    void Accelerate(bool forward) { moveForward = forward; }
    void Brake() { brake = true; }
    void FullStop() { fullStop = true; }

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace Orvel::Core
