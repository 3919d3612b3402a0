#pragma once
// Sounds while a figure is dragged through its area (a towel rubbing, a brush): while a finger is
// held (on this object, with requireHit), it plays or resumes its source as soon as an active
// figure's collider meets its own collider, and pauses it extraAliveTime after the last figure has
// left. Lifting the finger leaves the sound as it is until the next held touch; disabling pauses.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel {
class Collider;
}

namespace Orvel::Game {

class AudioCharacterInBounds : public Component {
public:
    float extraAliveTime = 0.15f;
    bool requireHit = true;

    float aliveTime() const { return aliveTime_; }

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Ref<Collider> collider_;
    Ref<AudioSource> audio_;
    float aliveTime_ = 0;
};

}  // namespace Orvel::Game
