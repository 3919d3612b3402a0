#pragma once
// The jug's lid: a tap opens or closes it; it swings open over a short tween and shuts at once.
// The mixer locks it while mixing: locked, it does not open (closing still works).
#include "core/input/InputBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/Asset.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Orvel {
class Transform;
}

namespace Orvel::Game {

class MixerLid : public Core::InputBehaviour {
public:
    float openDuration = 0.25f;
    float openAngle = -65;  // degrees about z
    EaseType openEaseType = EaseType::Linear;
    Asset<AudioClip> audioOpen;
    Asset<AudioClip> audioClose;
    Ref<Transform> transform;  // what turns; its own object's when not set

    bool isOpen() const { return isOpen_; }
    bool isLocked() const { return isLocked_; }
    void SetIsLocked(bool locked) { isLocked_ = locked; }
    bool isOpening() const { return isOpening_; }

    void Open();
    void Close();

    void OnCreate() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}

private:
    bool isOpen_ = false;
    bool isLocked_ = false;
    bool isOpening_ = false;
    TweenHandle opening_;
};

}  // namespace Orvel::Game
