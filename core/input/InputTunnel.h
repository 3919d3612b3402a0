#pragma once
#include "core/input/InputBehaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// How an input tunnel finds its target when none is set.
enum class ETargetFind {
    Default = 0,      // the tunnel's parent
    ChildInit = 1,    // the tunnel's first child, looked for once at creation
    ChildUpdate = 2,  // the tunnel's first child, looked for and checked every frame
};

// Passes a touch on its own collider on to a target object, which becomes the input manager's
// main object for the rest of the touch. Its collider is on only while it has a target.
class InputTunnel : public InputBehaviour {
public:
    ETargetFind findType = ETargetFind::Default;
    Ref<SceneObject> target;
    // The target gets a touch-down of its own when the touch is passed on.
    bool invokeTouchCallbacks = false;
    // Move the tunnel's collider onto the target's.
    bool centerColliderOnTarget = false;

    Collider* GetCollider() const { return collider_.Get(); }
    Collider* TargetCollider() const { return targetCollider_.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}

private:
    void TakeTarget();

    Ref<Transform> transform_;
    Ref<Collider> collider_;
    Ref<Transform> targetTransform_;
    Ref<Collider> targetCollider_;
};

}  // namespace Orvel::Core
