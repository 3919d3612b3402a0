#pragma once
#include <cstdint>

namespace Orvel::Core {

// What a physics object is doing. One value at a time; the body type follows from it (only a
// falling object has a dynamic body), and every change goes through the object's transition.
enum class PhysicsState : uint8_t {
    Inactive,      // set up without a body or a collider: never moves
    Disabled,      // switched off
    Initializing,  // enabled and waiting for a room; at rest meanwhile
    Asleep,        // resting as a kinematic body; steps only watch for a reason to wake
    Frozen,        // asleep where it was placed (or frozen on purpose)
    Held,          // a controller moves it by offsets, kinematic
    Falling,       // let go: a dynamic body that gravity pulls down until it lands
    Awake,         // free and kinematic, kept in the room each step (woken without a fall)
};

constexpr bool IsAtRest(PhysicsState s) { return s == PhysicsState::Asleep || s == PhysicsState::Frozen; }

// States in which the object has not started: requests made meanwhile are kept for the start.
constexpr bool IsNotStarted(PhysicsState s) {
    return s == PhysicsState::Disabled || s == PhysicsState::Initializing;
}

const char* ToString(PhysicsState s);

}  // namespace Orvel::Core
