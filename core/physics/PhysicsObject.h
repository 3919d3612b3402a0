#pragma once
#include <functional>
#include <optional>

#include "core/foundation/CallbackList.h"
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
class PhysicsObject : public Component {
public:
    // Scene fields.
    bool startFrozen = true;
    bool stackable = false;
    bool onlyFloor = false;
    bool updateWhileSleeping = false;

    // Run-time state, read only.
    bool isFrozen() const { return isFrozen_; }
    bool isSleeping() const { return isSleeping_; }
    Collider* collider() const { return collider_.Get(); }
    float height() const { return height_; }
    Vec2 fallingOntoPosition() const { return fallingOntoPosition_; }
    Collider* fallingOntoCollider() const { return fallingOntoCollider_.Get(); }
    Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    bool isInitializing() const { return isInitializing_; }
    float targetHeight() const { return targetHeight_; }
    SceneObject* controller() const { return controller_.Get(); }
    bool isExclusiveControl() const { return isExclusiveControl_; }
    Vec2 moveOffset() const { return moveOffset_; }
    PhysicsObject* fallingOntoObject() const { return fallingOntoObject_.Get(); }
    bool fallingOntoFallThrough() const { return fallingOntoFallThrough_; }

    // Landing callbacks: true for a landing on a surface's top edge, false for the floor point.
    CallbackList<bool> onHitGround;
    std::function<float(PhysicsObject&)> onOverrideDepth;

    bool isGrounded() const { return height_ <= 0; }
    bool isFalling() const;
    bool isFallingOntoGround() const { return !fallingOntoCollider_ || fallingOntoFallThrough_; }
    bool isRemoteControlled() const { return controller_.IsAlive(); }
    bool isStackable() const { return stackable; }

    // Component calls; the derived figure extends the first three.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    bool TakeControl(SceneObject* requester, bool isExclusiveControl = true, bool clearVelocity = true);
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
    Vec2 BodyPosition() const;
    void SetBodyPosition(Vec2 p);
    Vec3 Extents() const;
    void Land(Vec2 at, bool onSurface);
    void ForgetSurface();
    void RestartInitialize(bool ignoreStartFrozen);

    bool isFrozen_ = false;
    bool isSleeping_ = false;
    Ref<Collider> collider_;
    float height_ = 0;
    Vec2 fallingOntoPosition_{};
    Ref<Collider> fallingOntoCollider_;
    Ref<Rigidbody> rigidbody_;
    ConstrainDelegate onConstrain_;
    bool isInitializing_ = true;
    float targetHeight_ = 0;
    Ref<SceneObject> controller_;
    bool isExclusiveControl_ = false;
    Vec2 moveOffset_{};
    Ref<PhysicsObject> fallingOntoObject_;
    bool fallingOntoFallThrough_ = false;
    // Set while fallingOntoObject_ names an object, so that its destruction can be told apart
    // from resting on no object.
    bool restsOnObject_ = false;
    RoutineHandle initializeRoutine_{};
    bool broken_ = false;  // set up without a body or collider: stays inactive
};

}  // namespace Orvel::Core
