#pragma once
#include "core/foundation/ISystem.h"
#include "platform/math/Vec2.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// The floor band of the current play place. Its box's lower edge is the front of the floor,
// its upper edge the back; objects may be held up to `topEdge` above the back. Registered as
// the scene service while the train stands at its place; without one, physics objects
// neither move nor fall.
class PhysicsRoom : public Component, public ISystem {
public:
    static constexpr float topEdge = 16.0f;

    Ref<BoxCollider> collider;  // the box on the room's own object when not set
    float backPadding = 0.15f;
    float frontPadding = 0.15f;
    bool ignoreXAxis = false;
    float roomHeight = 0;  // computed at creation

    void OnCreate() override;
    void OnDestroy() override;

    void Register();
    void Unregister();

    // Turns a wanted bottom position into an allowed one and the floor point below it.
    Vec2 Constrain(Vec2 bottom, Vec2 extents, float minHeight, Vec2& floorPosition) const;
    // Height of the collider's bottom edge above the back of the floor, at least minHeight.
    float GetHeight(const Collider& objCollider, float minHeight) const;
    float GetDistanceToWall(float y) const;
    float GetWallHeight() const;

private:
    Bounds Box() const;
};

}  // namespace Orvel::Core
