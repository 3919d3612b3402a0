#pragma once
#include <optional>

#include "core/foundation/ISystem.h"
#include "platform/camera/CameraRig.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel {
class Camera;
}

namespace Orvel::Game {

// The view's focus: the camera rig follows a handle that places hand it (a destination's focus
// node, the train's, the map's). The child drags the view by dragging the background, scrolls it
// by holding a dragged toy at the screen's edge; an object can be followed automatically; the view
// stays inside a confine area. The rig follows the system's own focus point, the handle's position
// kept inside the area, so confining never moves a handle that belongs to something else.
class CameraFocusSystem : public Component, public Core::ISystem {
public:
    // After the other late updates: a toy selected this frame has selected itself by then.
    static constexpr int kExecutionOrder = 1000;

    Ref<CameraRig> virtualCamera;
    Ref<Transform> handle;
    Ref<SceneObject> dragArea;
    float dragSpeed = 1.0f;
    float ignoreAutoDelayTime = 1.0f;
    float speed = 1.0f;
    float screenEdgeMouseDelta = 1.0f;
    float screenEdgeMax = 0.95f;
    float screenEdgeDistance = 0.85f;
    float screenStayTime = 2.0f;
    bool confineToHorizontal = false;
    float confinePositionY = 0.0f;

    bool onlyConfine = false;
    bool useConfineBounds = false;

    void SetHandle(Transform* newHandle, bool snapToHandle);
    void SnapToHandle();
    void SetConfineArea(Bounds bounds);
    Bounds ConfineArea() const { return confineArea_; }
    void SetAutoObject(Transform* object, std::optional<float> manualControlReleaseTime);
    void ResetIgnoreAutoObject();
    Vec3 GetHandlePosition() const;
    void SetHandlePosition(Vec3 position);
    void SetDampening(float value);
    void SetDampeningToPrevious();
    void SetUseConfineBounds(bool use) { useConfineBounds = use; }
    void SetOnlyConfine(bool only) { onlyConfine = only; }

    // Where the rig is pointed: the handle's position, inside the confine area.
    Vec3 FocusPosition() const;
    bool IsDraggingView() const { return isTouching_; }
    bool IsAutoFollowSwitchedOff() const { return ignoreAutoObject_; }

    // The edge test along one axis: `distance` from the centre as a share of the half-screen,
    // `movement` of the finger in pixels this frame, `offset` the signed offset from the centre.
    bool AtEdge(float distance, float movement, float offset) const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    Vec3 Confined(Vec3 p) const;
    void ConfineHandle();
    void ConfineCamera();
    void UpdateFocus();
    void CancelSwitchOff();
    Routine SwitchOffRoutine();
    float WorldUnitsPerPixel() const;

    Ref<Camera> camera_;
    Ref<Transform> focus_;
    Bounds confineArea_{};
    float speedModifier_ = 1.0f;
    bool isTouching_ = false;
    Ref<Transform> movableObject_;
    float stayTime_ = 0.0f;
    Ref<Transform> autoObject_;
    std::optional<float> manualControlReleaseTime_;
    double resumeAutoAtTime_ = 0.0;
    bool ignoreAutoObject_ = false;
    RoutineHandle switchOff_{};
    float prevCameraDampening_ = 1.0f;
};

}  // namespace Orvel::Game
