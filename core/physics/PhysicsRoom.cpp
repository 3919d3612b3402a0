/*
 * Keeps objects inside the floor band of a room and answers how high they are above it. Creation
 * trims the box by the paddings once, and the queries then read the box's current bounds, so they
 * follow it if it moves. Register makes this room the one that SystemManager hands out, and
 * destruction withdraws it.
 */
#include "core/physics/PhysicsRoom.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/SystemManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void PhysicsRoom::OnCreate() {
    if (!collider) collider = GetObject().GetComponent<BoxCollider>();
    BoxCollider* box = collider.Get();
    if (!box) {
        Log::Error("PhysicsRoom on '", GetObject().Name(), "': field 'collider' is not set");
        return;
    }
    // The paddings come off the height around the same centre, in world units.
    float scaleY = std::fabs(box->GetTransform().LossyScale().y);
    // Avoids dividing by a scale of almost zero below.
    if (scaleY < 1e-6f) scaleY = 1;
    float height = box->Size().y * scaleY - backPadding - frontPadding;
    // The size is local, so the world height is divided by the scale again: size 2 at scale 2 is 4
    // high, less 0.3 of padding is 3.7, stored as 1.85. Paddings larger than the box give 0, not a
    // negative size.
    box->SetSize({box->Size().x, std::max(height, 0.0f) / scaleY});
    // Must follow SetSize, as it measures the trimmed box.
    roomHeight = topEdge - box->GetBounds().Size().y;
}

void PhysicsRoom::OnDestroy() { Unregister(); }

void PhysicsRoom::Register() {
    if (SystemManager::Get<PhysicsRoom>(false) == this) return;
    SystemManager::Add<PhysicsRoom>(this);
}

void PhysicsRoom::Unregister() { SystemManager::Remove<PhysicsRoom>(this); }

Bounds PhysicsRoom::Box() const {
    BoxCollider* box = collider.Get();
    return box ? box->GetBounds() : Bounds{};
}

Vec2 PhysicsRoom::Constrain(Vec2 bottom, Vec2 extents, float minHeight, Vec2& floorPosition) const {
    Bounds b = Box();
    float left = b.Min().x, right = b.Max().x, front = b.Min().y, back = b.Max().y;
    float x = bottom.x;
    if (!ignoreXAxis) {
        // In a room narrower than the object the left limit wins, as it is tested first.
        if (x < left + extents.x)
            x = left + extents.x;
        else if (x > right - extents.x)
            x = right - extents.x;
    }
    // The held height above the front wins over the top when the two cross (a very tall object).
    const float lowest = front + minHeight;
    const float y = std::max(std::min(bottom.y, back + topEdge - 2 * extents.y), lowest);
    // The floor point stays within the band. With front 0, back 4 and minHeight 1, a bottom at 10
    // gives floor 4 (the back), one at 3 gives 2, and one at 0.5 is raised to 1 and gives 0 (the
    // front).
    floorPosition = {x, y - std::max(y - back, minHeight)};
    return {x, y};
}

float PhysicsRoom::GetHeight(const Collider& objCollider, float minHeight) const {
    return std::max(objCollider.GetBounds().Min().y - Box().Max().y, minHeight);
}

// Signed: negative once y lies behind the back of the floor, which the surface search uses to spot
// a base line in the air.
float PhysicsRoom::GetDistanceToWall(float y) const { return Box().Max().y - y; }

float PhysicsRoom::GetWallHeight() const { return topEdge - Box().Size().y; }

// The room's height is worked out at creation, so data does not set it.
ORVEL_REGISTER_COMPONENT(PhysicsRoom) {
    type.Field("collider", &PhysicsRoom::collider)
        .Field("backPadding", &PhysicsRoom::backPadding)
        .Field("frontPadding", &PhysicsRoom::frontPadding)
        .Field("ignoreXAxis", &PhysicsRoom::ignoreXAxis)
        .Operation("Register", &PhysicsRoom::Register)
        .Operation("Unregister", &PhysicsRoom::Unregister);
}

}  // namespace Orvel::Core
