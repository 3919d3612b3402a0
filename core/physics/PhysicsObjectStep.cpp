// The physics object's physics step: an object at rest watches the object under it, a held or
// free one is kept in the room and looks for the surface below, a falling one lands.
#include <cmath>

#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {
namespace {

float TopEdge(const Collider& c) { return c.GetBounds().Max().y; }

}  // namespace

void PhysicsObject::Land(Vec2 at, bool onSurface) {
    SetBodyPosition(at);
    Sleep();
    RefreshHeight();
    RefreshDepth();
    onHitGround.Invoke(onSurface);
}

bool PhysicsObject::UnderHasMoved() const {
    PhysicsObject* under = restingOn_.object.Get();
    // An object under it that was destroyed is gone from under it, as if it had woken.
    if (!under) return restingOn_.named;
    // Woken, even if it has come to rest again since (landing higher up in the same step).
    return !under->isSleeping() || under->wakeCount_ != restingOn_.wakeCount;
}

// True when the object woke and the step goes on.
bool PhysicsObject::StepAsleep() {
    if (updateWhileSleeping) {
        fallingOntoPosition_.x = BodyPosition().x;
    } else if (isFalling() && std::fabs(fallingOntoPosition_.x - BodyPosition().x) > 0.25f) {
        if (PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false)) FullRefresh(*room);
    }
    if (!UnderHasMoved()) return false;
    if (PhysicsObject* under = restingOn_.object.Get(); under && GetTransform().IsChildOf(under->GetTransform()))
        return false;  // it rides on it
    // The object below has woken: fall again, down to the stack's base line (its floor point
    // now), or, where that lies behind the floor band (a stack on a raised surface), to the
    // room's floor point below it.
    SetEnabled(true);
    Transition(PhysicsState::Falling);
    const Vec2 body = BodyPosition();
    Vec2 floor = fallingOntoPosition_;
    if (PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false);
        room && onConstrain_ && room->GetDistanceToWall(floor.y) < 0)
        onConstrain_(*room, {body.x, body.y, 0}, Extents(), targetHeight_, floor);
    RefreshFallingOnto(body, floor);
    // Its height was measured from the surface it stood on; measured again from the new
    // floor point it falls instead of hanging where the object below was.
    RefreshHeight();
    return true;
}

void PhysicsObject::OnPhysicsStep() {
    switch (state_) {
        case PhysicsState::Inactive:
        case PhysicsState::Disabled:
        case PhysicsState::Initializing:
            return;
        case PhysicsState::Asleep:
        case PhysicsState::Frozen:
            if (!StepAsleep()) return;
            break;
        case PhysicsState::Held:
        case PhysicsState::Falling:
        case PhysicsState::Awake:
            break;
    }
    PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false);
    if (!room || !onConstrain_) return;

    if (moveOffset_ != Vec2{}) SetBodyPosition(BodyPosition() + moveOffset_);
    moveOffset_ = {};
    Vec2 body = BodyPosition();
    Vec2 floor{};
    Vec2 allowed = onConstrain_(*room, {body.x, body.y, 0}, Extents(), targetHeight_, floor);

    if (isFalling()) {
        if (restingOn_.object && UnderHasMoved()) RefreshFallingOnto(allowed, floor);
        if (Collider* surface = fallingOntoCollider_.Get(); surface && allowed.y < TopEdge(*surface)) {
            Land({allowed.x, TopEdge(*surface)}, true);
            return;
        }
        if (body.y - fallingOntoPosition_.y <= 0) {
            Land({body.x, fallingOntoPosition_.y}, false);
            return;
        }
    } else {
        SetBodyPosition(allowed);
        fallingOntoPosition_ = floor;
        RefreshFallingOnto(allowed, floor);
    }
    RefreshHeight();
    if (!isFalling() && GetVelocity().y != 0) Sleep();
    RefreshDepth();
}

}  // namespace Orvel::Core
