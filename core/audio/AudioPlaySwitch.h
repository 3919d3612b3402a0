#pragma once
// Plays its source when its switch changes: on every change, or only when turned on.
#include "core/input/ISwitchTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlaySwitch : public Component, public ISwitchTarget {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    bool onlyPlayWhenOn = false;

    void OnCreate() override;
    void ChangeState(bool isOn) override;
};

}  // namespace Orvel::Core
