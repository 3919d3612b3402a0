/*
 * Draws a physics object's shadow at its floor point and shrinks it as the object rises. Creation
 * finds the object and records the sprite's placed position and scale as the reference; late
 * updates then decide visibility and, while shown, recompute position and scale from that
 * reference. The height is measured against the wall height of the registered room, so without a
 * room the shadow stays as it was.
 */
#include "core/physics/PhysicsShadow.h"

#include <algorithm>

#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void PhysicsShadow::OnCreate() {
    if (!physicsObject) {
        if (SceneObject* parent = GetObject().Parent()) physicsObject = parent->GetComponentInParent<PhysicsObject>();
    }
    if (!physicsObject) {
        SceneObject* parent = GetObject().Parent();
        Log::Error("Failed to find PhysicsObject in parent: ", parent ? parent->Name() : std::string());
        // A shadow with no object to follow removes itself, and the setup below is skipped.
        if (World* world = GetObject().GetWorld()) world->Destroy(GetObject());
        return;
    }
    renderer_ = GetObject().GetComponent<SpriteRenderer>();
    Transform& own = GetTransform();
    offset = own.LocalPosition();
    maxScale = own.LocalScale();
    minScale = maxScale * kSmallestShare;
}

void PhysicsShadow::OnLateUpdate() {
    PhysicsObject* o = physicsObject.Get();
    if (!o) return;
    bool visible = (showForFrozen || !o->isFrozen()) && (!onlyShowOnGround || o->isFallingOntoGround());
    // shown_ starts empty, which differs from both true and false, so the first update sets the
    // renderer whatever its state was.
    if (shown_ != visible) {
        shown_ = visible;
        if (SpriteRenderer* r = renderer_.Get()) r->SetEnabled(visible);
    }
    if (visible) UpdatePosition();
}

void PhysicsShadow::UpdatePosition() {
    PhysicsObject* o = physicsObject.Get();
    if (!o) return;
    PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false);
    if (!room) return;
    Vec2 floor = o->GetGroundPosition2D();
    Transform& own = GetTransform();
    own.SetPosition({floor.x + offset.x, floor.y + offset.y, offset.z});
    float wall = room->GetWallHeight();
    // A wall height of zero or less cannot be divided by and gives the smallest scale. Otherwise,
    // a height of 5 under a wall of 10 gives t = 0.5 and 0.6 of the full scale.
    float t = wall > 0 ? std::clamp(o->height() / wall, 0.0f, 1.0f) : 1.0f;
    own.SetLocalScale(maxScale + (minScale - maxScale) * t);
}

ORVEL_REGISTER_COMPONENT(PhysicsShadow) {
    type.Field("physicsObject", &PhysicsShadow::physicsObject)
        .Field("onlyShowOnGround", &PhysicsShadow::onlyShowOnGround)
        .Field("showForFrozen", &PhysicsShadow::showForFrozen)
        .Operation("UpdatePosition", &PhysicsShadow::UpdatePosition);
}

}  // namespace Orvel::Core
