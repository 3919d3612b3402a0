#pragma once
// Plays its source on a touch-down on its object, after `delay` seconds when set; a touch while it
// plays is ignored unless ignoreIsPlaying.
#include "core/input/IInputTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlaySimple : public Component, public IInputTarget {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    bool ignoreIsPlaying = false;
    float delay = 0;

    void OnCreate() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}
};

}  // namespace Orvel::Core
