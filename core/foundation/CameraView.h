#pragma once
#include <string>

#include "platform/math/Vec3.h"

namespace Orvel::Core {

// What the camera helpers read of a camera: its position, projection and the screen it draws to.
struct CameraView {
    std::string name;
    Vec3 position{};
    bool orthographic = true;
    // Half the height of the view in world units.
    float orthographicSize = 5.0f;
    int screenWidth = 2048;
    int screenHeight = 1536;

    float Aspect() const { return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f; }
};

}  // namespace Orvel::Core
