#pragma once
// Sounds while its object moves (while selected, when it has a selectable content): the source
// starts, or resumes, on the first frame of movement and plays on while the object keeps moving;
// once the object has stood still for a frame and at least minPlayTime has passed since the sound
// began, it pauses (pauseOnStop) or stops.
#include "platform/audio/AudioSource.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SelectableContent;

class AudioPlayMove : public Component {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    bool pauseOnStop = true;
    float minPlayTime = 0;

    bool IsTriggered() const { return triggered_; }

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Vec3 lastPosition_{};
    bool triggered_ = false;
    Ref<SelectableContent> content_;
    double startPlayTime_ = 0;
};

}  // namespace Orvel::Core
