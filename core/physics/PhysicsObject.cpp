#include "core/physics/PhysicsObject.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsFallOntoIgnore.h"
#include "core/physics/PhysicsFallThrough.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/data/ComponentRegistry.h"
#include "core/foundation/CallbackListField.h"

namespace Orvel::Core {
namespace {

// Surfaces that physics objects land on lie on this layer.
constexpr LayerMask kSurfaceMask = Layers::MaskOf(8);
// How far in front of a surface's bottom edge an object passing it stands.
constexpr float kBaseLineInFront = 0.1f;
// A stack deeper than this is taken to loop back on itself.
constexpr int kMaxStackDepth = 64;

float TopEdge(const Collider& c) { return c.GetBounds().Max().y; }

}  // namespace

// ---- life ---------------------------------------------------------------------------------

void PhysicsObject::OnCreate() {
    rigidbody_ = GetObject().GetComponent<Rigidbody>();
    collider_ = GetObject().GetComponent<Collider>();
    if (!rigidbody_ || !collider_) {
        broken_ = true;
        Log::Error("PhysicsObject on '", GetObject().Name(), "' needs a Rigidbody and a Collider on its object",
                   !rigidbody_ ? " (no Rigidbody)" : " (no Collider)");
        return;
    }
    rigidbody_->SetFreezeRotation(true);
    SetConstrainToDefault();
}

void PhysicsObject::OnEnable() {
    if (broken_) return;
    RestartInitialize(controller_.IsAlive());
}

void PhysicsObject::OnDisable() {
    if (broken_) return;
    StopRoutine(initializeRoutine_);
    initializeRoutine_ = {};
    // A kinematic body keeps the velocity it had: without the physics step to land it, an
    // object switched off mid-fall would go on moving.
    if (Rigidbody* rb = rigidbody_.Get()) {
        rb->SetBodyType(BodyType::Kinematic);
        rb->ZeroVelocity();
    }
    isSleeping_ = false;
}

void PhysicsObject::RestartInitialize(bool ignoreStartFrozen) {
    StopRoutine(initializeRoutine_);
    initializeRoutine_ = StartRoutine(InitializeRoutine(ignoreStartFrozen));
}

Routine PhysicsObject::InitializeRoutine(bool ignoreStartFrozen) {
    isInitializing_ = true;
    if (startFrozen && !ignoreStartFrozen) isFrozen_ = true;
    Sleep();
    co_await NextFrame{};
    Ref<PhysicsRoom> room;
    do {
        room = SystemManager::Get<PhysicsRoom>(false);
        co_await NextFrame{};
    } while (!room);
    isInitializing_ = false;
    if (startFrozen) {
        fallingOntoPosition_ = BodyPosition();
    } else {
        FullRefresh(*room);
        RefreshDepth();
    }
}

void PhysicsObject::SetConstrainToDefault() {
    onConstrain_ = [](PhysicsRoom& room, Vec3 position, Vec3 extents, float height, Vec2& floorPosition) {
        return room.Constrain(position.xy(), extents.xy(), height, floorPosition);
    };
}

// ---- state --------------------------------------------------------------------------------

bool PhysicsObject::isFalling() const {
    Rigidbody* rb = rigidbody_.Get();
    return rb && rb->IsActiveAndEnabled() && rb->IsDynamic() && height_ != 0;
}

Vec2 PhysicsObject::BodyPosition() const {
    Rigidbody* rb = rigidbody_.Get();
    return rb ? rb->Position() : GetTransform().Position().xy();
}

void PhysicsObject::SetBodyPosition(Vec2 p) {
    if (Rigidbody* rb = rigidbody_.Get()) rb->SetPosition(p);
}

Vec3 PhysicsObject::Extents() const {
    Collider* c = collider_.Get();
    Vec2 e = c ? c->GetBounds().extents.xy() : Vec2{};
    return {e.x, e.y, 0};
}

void PhysicsObject::ForgetSurface() {
    fallingOntoCollider_ = nullptr;
    fallingOntoObject_ = nullptr;
    restsOnObject_ = false;
}

// ---- control ------------------------------------------------------------------------------

bool PhysicsObject::TakeControl(SceneObject* requester, bool isExclusiveControl, bool clearVelocity) {
    if (isExclusiveControl_ && controller_ && controller_.Get() != requester) {
        Log::Warning("PhysicsObject is already controlled!");
        return false;
    }
    controller_ = requester;
    isExclusiveControl_ = isExclusiveControl;
    if (isSleeping_) {
        SetEnabled(true);
        isFrozen_ = false;
    }
    if (Rigidbody* rb = rigidbody_.Get()) {
        rb->SetBodyType(BodyType::Kinematic);
        if (clearVelocity) rb->ZeroVelocity();
    }
    isSleeping_ = false;
    return true;
}

bool PhysicsObject::ReleaseControl(SceneObject* requester, bool clearVelocity, bool changeBodyType) {
    if (!controller_ || controller_.Get() != requester) {
        Log::Warning("PhysicsObject is not controlled or already controlled by another requester, can't release!");
        return false;
    }
    controller_ = nullptr;
    moveOffset_ = {};
    Rigidbody* rb = rigidbody_.Get();
    if (changeBodyType) {
        if (rb) rb->SetBodyType(BodyType::Dynamic);
        isSleeping_ = false;
    }
    if (clearVelocity && rb) rb->ZeroVelocity();
    return true;
}

bool PhysicsObject::IsController(const SceneObject* requester) const {
    return requester && controller_.Get() == requester;
}

void PhysicsObject::SetTargetHeight(float height, bool wakeup) {
    if (height > 0 && wakeup && !controller_) {
        SetEnabled(true);
        isFrozen_ = false;
        ChangeBodyType(true);
    }
    if (height > targetHeight_) {
        SetBodyPosition(BodyPosition() + Vec2{0, height - targetHeight_});
        // The lift counts at once: let go before a physics step has measured it, the object
        // still falls back instead of taking the raised spot for its floor.
        RefreshHeight();
    }
    targetHeight_ = height;
}

void PhysicsObject::Sleep(bool freeze) {
    if (freeze) isFrozen_ = true;
    isSleeping_ = true;
    if (Rigidbody* rb = rigidbody_.Get()) {
        rb->ZeroVelocity();
        rb->SetBodyType(BodyType::Kinematic);
    }
}

void PhysicsObject::Wakeup(bool setToDynamic, bool reinitialize) {
    SetEnabled(true);
    isFrozen_ = false;
    ChangeBodyType(setToDynamic);
    if (reinitialize) RestartInitialize(true);
}

void PhysicsObject::ChangeBodyType(bool setToDynamic) {
    if (Rigidbody* rb = rigidbody_.Get()) rb->SetBodyType(setToDynamic ? BodyType::Dynamic : BodyType::Kinematic);
    isSleeping_ = false;
}

// ---- placing ------------------------------------------------------------------------------

bool PhysicsObject::FullRefresh() {
    PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false);
    if (!room) return false;
    FullRefresh(*room);
    return true;
}

void PhysicsObject::FullRefresh(PhysicsRoom& room) {
    if (!onConstrain_) return;
    Vec2 p = BodyPosition();
    Vec2 floor{};
    Vec2 allowed = onConstrain_(room, {p.x, p.y, 0}, Extents(), targetHeight_, floor);
    SetBodyPosition(allowed);
    fallingOntoPosition_ = floor;
    RefreshFallingOnto(allowed, floor);
    RefreshHeight();
}

void PhysicsObject::SnapToGround(bool invokeCallback, std::optional<Vec2> overridePosition) {
    if (overridePosition) fallingOntoPosition_ = *overridePosition;
    SetBodyPosition(fallingOntoPosition_);
    GetTransform().SetPosition({fallingOntoPosition_.x, fallingOntoPosition_.y, 0});
    ForgetSurface();
    RefreshHeight();
    RefreshDepth();
    Sleep();
    if (invokeCallback) onHitGround.Invoke(false);
}

void PhysicsObject::OverrideFallingPosition(Vec2 position) {
    Vec2 p{position.x, BodyPosition().y};
    SetBodyPosition(p);
    GetTransform().SetPosition({p.x, p.y, 0});
    fallingOntoPosition_ = position;
    ForgetSurface();
    RefreshHeight();
    RefreshDepth();
}

void PhysicsObject::MoveToPosition(Vec3 position) {
    GetTransform().SetPosition(position);
    fallingOntoPosition_.x = BodyPosition().x;
    RefreshHeight();
    RefreshDepth();
}

void PhysicsObject::RefreshFallingPosition() { fallingOntoPosition_.x = BodyPosition().x; }

void PhysicsObject::SetFallingOnto(Collider* surface) {
    fallingOntoCollider_ = surface;
    fallingOntoObject_ = nullptr;
    restsOnObject_ = false;
}

void PhysicsObject::ClearFallingOnto() { ForgetSurface(); }

float PhysicsObject::GetGroundPosition() const {
    const PhysicsObject* last = this;
    for (int i = 0; i < kMaxStackDepth; ++i) {
        PhysicsObject* next = last->fallingOntoObject_.Get();
        if (!next || next == this) break;
        last = next;
    }
    if (Collider* surface = last->fallingOntoCollider_.Get()) return surface->GetBounds().Min().y - kBaseLineInFront;
    return last->fallingOntoPosition_.y;
}

Vec2 PhysicsObject::GetGroundPosition2D() const { return {BodyPosition().x, GetGroundPosition()}; }

Vec3 PhysicsObject::GetGroundPosition3D() const { return {BodyPosition().x, GetGroundPosition(), 0}; }

void PhysicsObject::SetRotation(float angle) { GetTransform().SetLocalRotation(angle); }

void PhysicsObject::AddForce(Vec2 force, ForceMode mode) {
    Rigidbody* rb = rigidbody_.Get();
    if (!rb) return;
    if (mode == ForceMode::Impulse)
        rb->AddImpulse(force);
    else
        rb->AddForce(force);
}

Vec2 PhysicsObject::GetVelocity() const {
    Rigidbody* rb = rigidbody_.Get();
    return rb ? rb->Velocity() : Vec2{};
}

// ---- surfaces, height, depth --------------------------------------------------------------

void PhysicsObject::RefreshFallingOnto(Vec2 position, Vec2 floorPosition) {
    ForgetSurface();
    Collider* own = collider_.Get();
    if (!own) return;
    float span = std::max(targetHeight_, position.y - floorPosition.y);
    float width = own->GetBounds().Size().x;
    std::array<Collider*, 32> found{};
    int count = Physics::OverlapBox({position.x, position.y - span / 2}, {width, span}, 0, found, kSurfaceMask);
    if (count == 0) return;

    fallingOntoFallThrough_ = false;
    // Nearest top edge first; equal distances keep the query's order (an insertion sort: few
    // entries, stable, and no allocation on the physics step).
    std::array<float, found.size()> distance{};
    for (int i = 0; i < count; ++i) distance[static_cast<size_t>(i)] = std::fabs(position.y - TopEdge(*found[static_cast<size_t>(i)]));
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && distance[static_cast<size_t>(j)] < distance[static_cast<size_t>(j - 1)]; --j) {
            std::swap(distance[static_cast<size_t>(j)], distance[static_cast<size_t>(j - 1)]);
            std::swap(found[static_cast<size_t>(j)], found[static_cast<size_t>(j - 1)]);
        }
    auto begin = found.begin(), end = found.begin() + count;
    Collider* chosen = nullptr;
    bool pass = false;
    for (auto it = begin; it != end; ++it) {
        Collider* c = *it;
        SceneObject& o = c->GetObject();
        if (c == own || o.GetComponent<PhysicsFallOntoIgnore>()) continue;
        if (auto* through = o.GetComponent<PhysicsFallThrough>(); through && through->IsInFilter(GetTransform())) {
            chosen = c;
            pass = true;
            break;
        }
        if (onlyFloor) continue;
        if (auto* other = o.GetComponent<PhysicsObject>();
            other && (!other->stackable || !other->isSleeping_ || other->isRemoteControlled()))
            continue;
        chosen = c;
        break;
    }
    if (chosen) {
        fallingOntoObject_ = chosen->GetObject().GetComponent<PhysicsObject>();
        restsOnObject_ = fallingOntoObject_.IsAlive();
        fallingOntoCollider_ = chosen;
        if (pass)
            fallingOntoFallThrough_ = true;
        else if (own->GetBounds().Min().y < chosen->GetBounds().center.y)
            fallingOntoFallThrough_ = true;  // in front of the surface, not above it
    }
    if (onlyFloor && !pass) ForgetSurface();
    fallingOntoPosition_ = {position.x, GetGroundPosition()};
    if (fallingOntoFallThrough_) ForgetSurface();
}

void PhysicsObject::RefreshHeight() {
    float y = BodyPosition().y;
    Collider* surface = fallingOntoCollider_.Get();
    if (surface && y >= TopEdge(*surface))
        height_ = y - TopEdge(*surface);
    else
        height_ = y - fallingOntoPosition_.y;
}

void PhysicsObject::RefreshDepth() {
    Vec2 p = BodyPosition();
    float z;
    if (onOverrideDepth) {
        z = onOverrideDepth(*this);
    } else if (Collider* surface = fallingOntoCollider_.Get(); surface && p.y >= TopEdge(*surface)) {
        z = -(surface->GetBounds().Size().y + height_);
    } else {
        z = -height_;
    }
    GetTransform().SetPosition({p.x, p.y, z});
}

// ---- the physics step ---------------------------------------------------------------------

void PhysicsObject::Land(Vec2 at, bool onSurface) {
    SetBodyPosition(at);
    Sleep();
    RefreshHeight();
    RefreshDepth();
    onHitGround.Invoke(onSurface);
}

void PhysicsObject::OnPhysicsStep() {
    if (broken_ || isInitializing_) return;
    if (isSleeping_) {
        if (updateWhileSleeping) {
            fallingOntoPosition_.x = BodyPosition().x;
        } else if (isFalling() && std::fabs(fallingOntoPosition_.x - BodyPosition().x) > 0.25f) {
            if (PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false)) FullRefresh(*room);
        }
        PhysicsObject* under = fallingOntoObject_.Get();
        // An object under it that was destroyed is gone from under it, as if it had woken.
        const bool underGone = !under && restsOnObject_;
        if (!underGone) {
            if (!under || under->isSleeping_) return;
            if (GetTransform().IsChildOf(under->GetTransform())) return;  // it rides on it
        }
        // The object below has woken: fall again.
        SetEnabled(true);
        isFrozen_ = false;
        ChangeBodyType(true);
        RefreshFallingOnto(BodyPosition(), fallingOntoPosition_);
        // Its height was measured from the surface it stood on; measured again from the new
        // floor point it falls instead of hanging where the object below was.
        RefreshHeight();
    }
    PhysicsRoom* room = SystemManager::Get<PhysicsRoom>(false);
    if (!room || !onConstrain_) return;

    if (moveOffset_ != Vec2{}) SetBodyPosition(BodyPosition() + moveOffset_);
    moveOffset_ = {};
    Vec2 body = BodyPosition();
    Vec2 floor{};
    Vec2 allowed = onConstrain_(*room, {body.x, body.y, 0}, Extents(), targetHeight_, floor);

    if (isFalling()) {
        if (PhysicsObject* under = fallingOntoObject_.Get(); under && !under->isSleeping_)
            RefreshFallingOnto(allowed, floor);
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

ORVEL_REGISTER_COMPONENT(PhysicsObject) {
    type.Field("startFrozen", &PhysicsObject::startFrozen)
        .Field("stackable", &PhysicsObject::stackable)
        .Field("onlyFloor", &PhysicsObject::onlyFloor)
        .Field("updateWhileSleeping", &PhysicsObject::updateWhileSleeping)
        .Field("onHitGround", &PhysicsObject::onHitGround)
        .Operation("Sleep", &PhysicsObject::Sleep)
        .Operation("SetRotation", &PhysicsObject::SetRotation)
        .Operation("ClearMove", &PhysicsObject::ClearMove)
        .Operation("RefreshFallingPosition", &PhysicsObject::RefreshFallingPosition);
}

}  // namespace Orvel::Core
