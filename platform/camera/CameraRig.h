#pragma once
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel {

class Camera;

// A virtual camera: moves a camera (the main one unless set) towards a target transform, with a
// damping per axis, at the camera stage of the frame (after the late updates, before drawing).
// A damping is the time in seconds the camera takes to cover 99 % of the way; 0 follows at once.
// The camera keeps its own z. Switched off (disabled), it leaves the camera where it is.
class CameraRig : public Component {
public:
    static constexpr float kShareLeft = 0.01f;  // of the way, after `damping` seconds

    Ref<Transform> follow;
    Ref<Camera> camera;
    float xDamping = 1.0f;
    float yDamping = 1.0f;

    // Puts the camera on a position now (no damping), as if it had always been there.
    void ForcePosition(Vec3 position);
    // Puts the camera on the target now.
    void SnapToTarget();
    // One follow step of dt seconds (the camera stage calls it).
    void Follow(float dt);

    Camera* TargetCamera() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int hook_ = 0;
};

}  // namespace Orvel
