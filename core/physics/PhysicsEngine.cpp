/*
 * Carries out queued motor requests as velocity changes on a rigid body. The requests are plain
 * members set by the inline calls in the header; a physics step serves the first pending one,
 * clears just that one and leaves the rest queued. Without a body the step returns before touching
 * them, so they stay pending.
 */
#include "core/physics/PhysicsEngine.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvel::Core {
namespace {

// Moves `from` towards `to` by at most `maxStep`, reaching it when it is closer.
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float length = d.Length();
    // The zero test matters for a negative maxStep, where the division below would have a zero
    // divisor.
    if (length <= maxStep || length == 0) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void PhysicsEngine::OnCreate() {
    if (!rigidbody) rigidbody = GetObject().GetComponent<Rigidbody>();
    if (!rigidbody) Log::Error("PhysicsEngine on '", GetObject().Name(), "' needs a Rigidbody; it stays still");
}

void PhysicsEngine::OnPhysicsStep() {
    Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const float dt = Time::FixedDeltaTime();
    if (fullStop) {
        fullStop = false;
        body->SetVelocity({0, 0});
    } else if (brake) {
        brake = false;
        body->SetVelocity(MoveTowards(body->Velocity(), {0, 0}, brakePower * dt));
    } else if (moveForward) {
        // The target's y is 0, so accelerating also draws vertical speed towards zero. With power
        // 1 and a 0.02 s step the velocity changes by at most 0.02.
        const Vec2 target{*moveForward ? maxSpeed : -maxSpeed, 0};
        moveForward.reset();
        body->SetVelocity(MoveTowards(body->Velocity(), target, power * dt));
    }
}

ORVEL_REGISTER_COMPONENT(PhysicsEngine) {
    type.Field("power", &PhysicsEngine::power)
        .Field("brakePower", &PhysicsEngine::brakePower)
        .Field("maxSpeed", &PhysicsEngine::maxSpeed)
        .Field("rigidbody", &PhysicsEngine::rigidbody)
        .Operation("Accelerate", &PhysicsEngine::Accelerate)
        .Operation("Brake", &PhysicsEngine::Brake)
        .Operation("FullStop", &PhysicsEngine::FullStop);
}

}  // namespace Orvel::Core
