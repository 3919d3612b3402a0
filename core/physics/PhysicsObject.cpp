// The physics object's life, its state and the operations that change it. The physics step is
// in PhysicsObjectStep.cpp, the surface search, height and depth in PhysicsSurfaceSearch.cpp.
#include "core/physics/PhysicsObject.h"

#include <algorithm>

#include "core/foundation/CallbackListField.h"
#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

const char* ToString(PhysicsState s) {
    switch (s) {
        case PhysicsState::Inactive: return "Inactive";
        case PhysicsState::Disabled: return "Disabled";
        case PhysicsState::Initializing: return "Initializing";
        case PhysicsState::Asleep: return "Asleep";
        case PhysicsState::Frozen: return "Frozen";
        case PhysicsState::Held: return "Held";
        case PhysicsState::Falling: return "Falling";
        case PhysicsState::Awake: return "Awake";
    }
    return "?";
}

// ---- state --------------------------------------------------------------------------------

bool PhysicsObject::isSleeping() const {
    // While initializing, the state it will resume as decides, so an object about to come back
    // asleep already counts as sleeping.
    if (state_ == PhysicsState::Initializing) return IsAtRest(resumeAs_);
    return IsAtRest(state_);
}

bool PhysicsObject::isFrozen() const {
    if (IsNotStarted(state_)) return resumeAs_ == PhysicsState::Frozen;
    return state_ == PhysicsState::Frozen;
}

// Inactive is final, because no later change gets past the first test. Sleeping is compared before
// and after the assignment, so going from one resting state to another adds no wake-up. State and
// count change even when the body is gone.
void PhysicsObject::ChangeState(PhysicsState next) {
    if (state_ == PhysicsState::Inactive) return;
    const bool wasSleeping = isSleeping();
    state_ = next;
    if (wasSleeping && !isSleeping()) ++wakeCount_;
    Rigidbody* rb = rigidbody_.Get();
    if (!rb) return;
    if (next == PhysicsState::Falling) {
        rb->SetBodyType(BodyType::Dynamic);
        return;
    }
    // Resting and switched-off bodies keep no speed: a kinematic body would go on moving.
    if (IsAtRest(next) || IsNotStarted(next)) rb->ZeroVelocity();
    rb->SetBodyType(BodyType::Kinematic);
}

void PhysicsObject::Transition(PhysicsState next) {
    // A request made before the start is remembered, not carried out: Sleep(true) while
    // initializing stores Frozen, and InitializeRoutine enters it at its end.
    if (IsNotStarted(state_) && !IsNotStarted(next)) {
        // Kinematic until started; the start takes it from there.
        resumeAs_ = next;
        return;
    }
    ChangeState(next);
}

// ---- life ---------------------------------------------------------------------------------

void PhysicsObject::OnCreate() {
    rigidbody_ = GetObject().GetComponent<Rigidbody>();
    collider_ = GetObject().GetComponent<Collider>();
    if (!rigidbody_ || !collider_) {
        // From here on OnEnable, OnDisable and the physics step return at once for this object.
        ChangeState(PhysicsState::Inactive);
        Log::Error("PhysicsObject on '", GetObject().Name(), "' needs a Rigidbody and a Collider on its object",
                   !rigidbody_ ? " (no Rigidbody)" : " (no Collider)");
        return;
    }
    rigidbody_->SetFreezeRotation(true);
    SetConstrainToDefault();
}

void PhysicsObject::OnEnable() {
    if (state_ == PhysicsState::Inactive) return;
    RestartInitialize(control_.controller.IsAlive());
}

void PhysicsObject::OnDisable() {
    if (state_ == PhysicsState::Inactive) return;
    // A start still waiting for its room would otherwise go on and later give the switched-off
    // object a running state.
    StopRoutine(initializeRoutine_);
    initializeRoutine_ = {};
    // Frozen stays frozen through a switch-off; anything else starts again asleep.
    resumeAs_ = isFrozen() ? PhysicsState::Frozen : PhysicsState::Asleep;
    // The state changes after isFrozen() was asked, because that reads resumeAs_ instead of state_
    // once the object counts as not started.
    ChangeState(PhysicsState::Disabled);
}

void PhysicsObject::RestartInitialize(bool ignoreStartFrozen) {
    // Stops a start already under way, so that two routines do not both finish and set the state.
    StopRoutine(initializeRoutine_);
    initializeRoutine_ = StartRoutine(InitializeRoutine(ignoreStartFrozen));
}

Routine PhysicsObject::InitializeRoutine(bool ignoreStartFrozen) {
    const bool frozen = (startFrozen && !ignoreStartFrozen) || isFrozen();
    // Set before the state change, because isSleeping() reads it while initializing: an Asleep
    // object that restarts to come back Asleep then counts no wake-up.
    resumeAs_ = frozen ? PhysicsState::Frozen : PhysicsState::Asleep;
    ChangeState(PhysicsState::Initializing);
    co_await NextFrame{};
    Ref<PhysicsRoom> room;
    do {
        // The room is tested after the wait that follows the lookup, so one destroyed during that
        // frame is looked up again. A room found at the first try is therefore used two frames
        // after the start.
        room = SystemManager::Get<PhysicsRoom>(false);
        co_await NextFrame{};
    } while (!room);
    // The field decides here, not `frozen`: with startFrozen set the object takes its own place as
    // floor point and skips the surface search, even if it resumes unfrozen.
    if (startFrozen) {
        fallingOntoPosition_ = BodyPosition();
    } else {
        FullRefresh(*room);
        RefreshDepth();
    }
    // Requests made during the waits have replaced resumeAs_, so the latest of them takes effect
    // here.
    ChangeState(resumeAs_);
}

void PhysicsObject::SetConstrainToDefault() {
    onConstrain_ = [](PhysicsRoom& room, Vec3 position, Vec3 extents, float height, Vec2& floorPosition) {
        return room.Constrain(position.xy(), extents.xy(), height, floorPosition);
    };
}

bool PhysicsObject::isFalling() const {
    // Asks the body, not state_. A negative height counts as falling too, which lets the physics
    // step land a body that has sunk below its floor.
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

// ---- control ------------------------------------------------------------------------------

bool PhysicsObject::Grant(SceneObject* requester, bool isExclusiveControl, bool clearVelocity) {
    SceneObject* holder = control_.controller.Get();
    // A living exclusive holder refuses others but may take control again itself. A control that
    // is not exclusive passes to the newcomer.
    if (control_.exclusive && holder && holder != requester) {
        Log::Warning("PhysicsObject is already controlled!");
        return false;
    }
    control_.controller.Reset(requester);
    control_.exclusive = isExclusiveControl;
    // Handles from earlier grants carry a smaller count and so no longer hold the control, even if
    // the requester is the same.
    ++control_.grant;
    // Caught in the air, it is held at the height it has: a lift then counts from there, and a
    // quick second tap on a toy still falling from the first does not raise its floor.
    // Measured afresh: the engine has moved the body since the last physics step.
    if (state_ == PhysicsState::Falling) {
        RefreshHeight();
        // Caught at height 0.3 with target 0, the target becomes 0.3; SetTargetHeight(0.5) then
        // lifts by 0.2, not 0.5.
        targetHeight_ = std::max(targetHeight_, height_);
    }
    // Enabling comes before the transition: a start set off by it writes resumeAs_ and would
    // overwrite a Held stored earlier.
    if (isSleeping()) SetEnabled(true);
    Transition(PhysicsState::Held);
    if (clearVelocity)
        if (Rigidbody* rb = rigidbody_.Get()) rb->ZeroVelocity();
    return true;
}

bool PhysicsObject::TakeControl(SceneObject* requester, bool isExclusiveControl, bool clearVelocity) {
    return Grant(requester, isExclusiveControl, clearVelocity);
}

PhysicsControl PhysicsObject::Control(SceneObject& requester, bool isExclusiveControl, bool clearVelocity) {
    if (!Grant(&requester, isExclusiveControl, clearVelocity)) return {};
    return PhysicsControl(*this, requester, control_.grant);
}

bool PhysicsObject::ReleaseControl(SceneObject* requester, bool clearVelocity, bool changeBodyType) {
    SceneObject* holder = control_.controller.Get();
    if (!holder || holder != requester) {
        Log::Warning("PhysicsObject is not controlled or already controlled by another requester, can't release!");
        return false;
    }
    control_.controller.Reset();
    // Offsets no step has applied yet are dropped, so the object does not still move by its former
    // controller's input.
    moveOffset_ = {};
    // Without changeBodyType just a current or waiting Held turns into Awake; a Sleep() made
    // during the control stays in force.
    if (changeBodyType)
        Transition(PhysicsState::Falling);
    else if (state_ == PhysicsState::Held)
        Transition(PhysicsState::Awake);
    else if (IsNotStarted(state_) && resumeAs_ == PhysicsState::Held)
        resumeAs_ = PhysicsState::Awake;
    if (clearVelocity)
        if (Rigidbody* rb = rigidbody_.Get()) rb->ZeroVelocity();
    return true;
}

bool PhysicsObject::IsController(const SceneObject* requester) const {
    // Without the null test a null requester would match an object nobody controls.
    return requester && control_.controller.Get() == requester;
}

// ---- operations ---------------------------------------------------------------------------

void PhysicsObject::SetTargetHeight(float height, bool wakeup) {
    // A free object is made to fall, so that it comes back down after the lift; a controlled one
    // is left to its controller.
    if (height > 0 && wakeup && !control_.controller) {
        SetEnabled(true);
        Transition(PhysicsState::Falling);
    }
    // A rise moves the body by the difference, from 0.2 to 0.5 by 0.3. A lower target is stored
    // without moving it.
    if (height > targetHeight_) {
        SetBodyPosition(BodyPosition() + Vec2{0, height - targetHeight_});
        // The lift counts at once: let go before a physics step has measured it, the object
        // still falls back instead of taking the raised spot for its floor.
        RefreshHeight();
    }
    targetHeight_ = height;
}

void PhysicsObject::Sleep(bool freeze) {
    // A plain Sleep() keeps a frozen object frozen, so landing or snapping to the ground does not
    // thaw it.
    Transition(freeze || isFrozen() ? PhysicsState::Frozen : PhysicsState::Asleep);
}

void PhysicsObject::Wakeup(bool setToDynamic, bool reinitialize) {
    SetEnabled(true);
    ChangeBodyType(setToDynamic);
    // Comes after the state change, so a formerly frozen object no longer answers isFrozen() when
    // the routine asks. The restart ends Asleep, whatever setToDynamic was, unless another request
    // arrives meanwhile.
    if (reinitialize) RestartInitialize(true);
}

void PhysicsObject::ChangeBodyType(bool setToDynamic) {
    // A held object stays kinematic: its controller moves it, and gravity would fight it.
    if (state_ == PhysicsState::Held && control_.controller) return;
    Transition(setToDynamic ? PhysicsState::Falling : PhysicsState::Awake);
}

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
    // The surface is chosen before the height is measured, since the height counts from what lies
    // below.
    RefreshFallingOnto(allowed, floor);
    RefreshHeight();
}

void PhysicsObject::SnapToGround(bool invokeCallback, std::optional<Vec2> overridePosition) {
    if (overridePosition) fallingOntoPosition_ = *overridePosition;
    SetBodyPosition(fallingOntoPosition_);
    GetTransform().SetPosition({fallingOntoPosition_.x, fallingOntoPosition_.y, 0});
    // Forgotten before measuring, so that the height counts from the floor point the body was just
    // put on.
    ForgetSurface();
    RefreshHeight();
    RefreshDepth();
    Sleep();
    // Listeners run last: if one wakes or takes the object, no Sleep() here undoes it.
    if (invokeCallback) onHitGround.Invoke(false);
}

void PhysicsObject::OverrideFallingPosition(Vec2 position) {
    // The body takes the new x but keeps its y, so a changed floor y changes the gap: at y 2, a
    // floor point moved from 1 to 1.5 leaves 0.5 instead of 1.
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
    // The floor point's y and the surface are kept, so a vertical move changes the distance to the
    // floor.
    fallingOntoPosition_.x = BodyPosition().x;
    RefreshHeight();
    RefreshDepth();
}

void PhysicsObject::RefreshFallingPosition() { fallingOntoPosition_.x = BodyPosition().x; }

void PhysicsObject::SetFallingOnto(Collider* surface) {
    fallingOntoCollider_ = surface;
    // The old record belongs to the former surface and could wake this object for it. While it is
    // empty, UnderHasMoved() answers false.
    restingOn_ = {};
}

void PhysicsObject::ClearFallingOnto() { ForgetSurface(); }

// Both are cleared together: a record still `named` but without its object reads as a destroyed
// support and would wake the sleeper.
void PhysicsObject::ForgetSurface() {
    fallingOntoCollider_ = nullptr;
    restingOn_ = {};
}

void PhysicsObject::SetRotation(float angle) { GetTransform().SetLocalRotation(angle); }

// Acts on the body alone; state_ and the body type stay, so this does not wake a sleeping object.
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
