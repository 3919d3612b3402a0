#pragma once
#include <functional>
#include <optional>

#include "core/foundation/CallbackList.h"
#include "core/physics/PhysicsControl.h"
#include "core/physics/PhysicsState.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class SceneObject;
}

namespace Orvel::Core {

class PhysicsRoom;

enum class ForceMode { Force, Impulse };

// Turns a wanted position into an allowed one and writes the floor point below it.
using ConstrainDelegate =
    std::function<Vec2(PhysicsRoom& room, Vec3 position, Vec3 extents, float height, Vec2& floorPosition)>;

// A flat sprite with a floor point and a height above it. Asleep it is a kinematic body;
// held, it is kinematic and moved by offsets inside the room; let go, it falls as a dynamic
// body onto the surface below it or its floor point, then sleeps and reports the landing.
// Its z is minus its height above its base. Needs a Rigidbody and a Collider on its object.
//
// What it is doing is one PhysicsState; every operation that changes it goes through one
// transition (ChangeState), which also sets the body type. Control is taken by a requester,
// either left open (TakeControl / ReleaseControl) or as a PhysicsControl handle that gives it
// back when it goes.
class PhysicsObject : public Component {
public:
    // Scene fields.
    bool startFrozen = true;
    bool stackable = false;
    bool onlyFloor = false;
    bool updateWhileSleeping = false;

    // Run-time state, read only.
    PhysicsState state() const { return state_; }
    bool isFrozen() const;
    bool isSleeping() const;
    Collider* collider() const { return collider_.Get(); }
    float height() const { return height_; }
    Vec2 fallingOntoPosition() const { return fallingOntoPosition_; }
    Collider* fallingOntoCollider() const { return fallingOntoCollider_.Get(); }
    Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    bool isInitializing() const { return state_ == PhysicsState::Initializing; }
    float targetHeight() const { return targetHeight_; }
    SceneObject* controller() const { return control_.controller.Get(); }
    bool isExclusiveControl() const { return control_.exclusive; }
    Vec2 moveOffset() const { return moveOffset_; }
    PhysicsObject* fallingOntoObject() const { return restingOn_.object.Get(); }
    bool fallingOntoFallThrough() const { return fallingOntoFallThrough_; }
    // Counts the times the object stopped being asleep; what rests on it compares the count
    // with the one it saw, so a wake-up followed by a new rest within one step is not missed.
    uint32_t wakeCount() const { return wakeCount_; }
    // Counts the controls given out; a handle holds the control while the count is its own.
    uint32_t controlGrant() const { return control_.grant; }

    // Landing callbacks: true for a landing on a surface's top edge, false for the floor point.
    CallbackList<bool> onHitGround;
    std::function<float(PhysicsObject&)> onOverrideDepth;

    bool isGrounded() const { return height_ <= 0; }
    bool isFalling() const;
    bool isFallingOntoGround() const { return !fallingOntoCollider_ || fallingOntoFallThrough_; }
    bool isRemoteControlled() const { return control_.controller.IsAlive(); }
    bool isStackable() const { return stackable; }

    // Component calls; the derived figure extends the first three.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    bool TakeControl(SceneObject* requester, bool isExclusiveControl = true, bool clearVelocity = true);
    // TakeControl as a handle: empty when refused; the control goes back when the handle does.
    [[nodiscard]] PhysicsControl Control(SceneObject& requester, bool isExclusiveControl = true,
                                         bool clearVelocity = true);
    bool ReleaseControl(SceneObject* requester, bool clearVelocity = true, bool changeBodyType = true);
    bool IsController(const SceneObject* requester) const;
    void Move(Vec2 delta) { moveOffset_ += delta; }
    void ClearMove() { moveOffset_ = {}; }
    void SetTargetHeight(float height, bool wakeup = true);
    void Sleep(bool freeze = false);
    void Wakeup(bool setToDynamic = true, bool reinitialize = false);
    void ChangeBodyType(bool setToDynamic);
    bool FullRefresh();
    void FullRefresh(PhysicsRoom& room);
    void SnapToGround(bool invokeCallback = true, std::optional<Vec2> overridePosition = std::nullopt);
    void OverrideFallingPosition(Vec2 position);
    void MoveToPosition(Vec3 position);
    void RefreshFallingPosition();
    void SetFallingOnto(Collider* surface);
    void ClearFallingOnto();
    void SetDepthOverride(std::function<float(PhysicsObject&)> depth) { onOverrideDepth = std::move(depth); }
    void ClearDepthOverride() { onOverrideDepth = nullptr; }
    CallbackList<bool>::Handle AddOnHitGroundCallback(std::function<void(bool)> callback) {
        return onHitGround.Add(std::move(callback));
    }
    void RemoveHitGroundCallback(CallbackList<bool>::Handle id) { onHitGround.Remove(id); }
    void SetConstrainTo(ConstrainDelegate constrain) { onConstrain_ = std::move(constrain); }
    void SetConstrainToDefault();

    // The y of the object's base line, following the stack it rests on down to its bottom.
    float GetGroundPosition() const;
    Vec2 GetGroundPosition2D() const;
    Vec3 GetGroundPosition3D() const;
    void SetRotation(float angle);
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Impulse);
    Vec2 GetVelocity() const;

    // The surface search below a position; see the landing rules in the source.
    void RefreshFallingOnto(Vec2 position, Vec2 floorPosition);
    void RefreshHeight();
    void RefreshDepth();

protected:
    Routine InitializeRoutine(bool ignoreStartFrozen);

private:
    struct ControlRecord {
        Ref<SceneObject> controller;
        bool exclusive = false;
        uint32_t grant = 0;
    };
    // The physics object under this one (owner of the surface), with its wake count when it was
    // chosen. `named` tells a destroyed object from none.
    struct RestingOn {
        Ref<PhysicsObject> object;
        uint32_t wakeCount = 0;
        bool named = false;
    };

    // The one place the state changes; sets the body type, counts wake-ups.
    void ChangeState(PhysicsState next);
    // A request for a state: kept for the start while the object has not started.
    void Transition(PhysicsState next);
    bool StepAsleep();
    bool UnderHasMoved() const;
    Vec2 BodyPosition() const;
    void SetBodyPosition(Vec2 p);
    Vec3 Extents() const;
    void Land(Vec2 at, bool onSurface);
    void ForgetSurface();
    void ChooseSurface(Collider** found, size_t count, Vec2 position);
    void RestartInitialize(bool ignoreStartFrozen);
    bool Grant(SceneObject* requester, bool isExclusiveControl, bool clearVelocity);

    PhysicsState state_ = PhysicsState::Disabled;  // until first enabled
    // While not started, the state the object takes once it has.
    PhysicsState resumeAs_ = PhysicsState::Asleep;
    ControlRecord control_;
    uint32_t wakeCount_ = 0;
    Ref<Collider> collider_;
    float height_ = 0;
    Vec2 fallingOntoPosition_{};
    Ref<Collider> fallingOntoCollider_;
    RestingOn restingOn_;
    bool fallingOntoFallThrough_ = false;
    Ref<Rigidbody> rigidbody_;
    ConstrainDelegate onConstrain_;
    float targetHeight_ = 0;
    Vec2 moveOffset_{};
    RoutineHandle initializeRoutine_{};
};

}  // namespace Orvel::Core
