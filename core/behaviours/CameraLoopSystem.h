#pragma once
#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class Camera;
class Collider;
}  // namespace Orvel

namespace Orvel::Core {

// Narrows the camera's viewport so that nothing is drawn left of an area's left edge, and gives
// the full view back once the area is out of sight to the left.
class CameraLoopSystem : public Component {
public:
    Ref<Collider> area;
    Ref<Camera> cameraMain;

    bool IsClipped() const { return isClipped_; }

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Bounds areaBounds_{};
    bool isClipped_ = false;
};

}  // namespace Orvel::Core
