#pragma once
// The side-view train as the travel runs it: placed, pointed, started on a rail and stopped, its
// speed set per frame. A scene service registered under this interface (Core::SystemManager::
// AddAs<ITravelRailMachine>); the machine that casts onto rails and places the carriages is the train's.
#include <optional>

#include "platform/math/Vec3.h"

namespace Orvel {
class EdgeCollider;
class SceneObject;
class Transform;
}  // namespace Orvel

namespace Orvel::Game {

class ITravelRailMachine {
public:
    virtual ~ITravelRailMachine() = default;

    // `track` names the rail being entered (may be none); `up`, when given, replaces the rail's normal.
    virtual void StartTravel(bool fromStandStill, EdgeCollider* track, std::optional<Vec3> up) = 0;
    virtual void StopTravel(bool stopSmoke) = 0;
    // Facing (1, 0, 0) without an end position, else towards it.
    virtual void Teleport(Vec3 position, std::optional<Vec3> endPosition) = 0;
    virtual void SetDirection(Vec3 direction) = 0;
    virtual Vec3 GetPosition() const = 0;
    // The machine's right vector.
    virtual Vec3 GetForward() const = 0;
    // What the camera follows during tunnel rides and departures.
    virtual Transform* GetFocusNode() const = 0;
    virtual float GetSpeed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    // Turns false by itself when the machine runs off the end of its rail.
    virtual bool IsTraveling() const = 0;
    // The machine's own scene object (the tunnel's darkness is found on it).
    virtual SceneObject& GetMachineObject() const = 0;
};

}  // namespace Orvel::Game
