#pragma once
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace Orvel::Game {

// Gives the camera focus of the scene an area to keep the view in, at the first frame: a play
// room wider than one screen.
class CameraConfineArea : public Component {
public:
    Vec2 center{};
    Vec2 size{20.48f, 15.36f};

    void OnFirstFrame() override;
};

}  // namespace Orvel::Game
