#pragma once
// Plays when enabled (after `delay` seconds when set), each time the next clip of its queue when it
// holds any. With ignoreFirst the first enabling is silent, and so is the one after a parent was
// switched off and on again; switching the object itself off and on plays.
#include "core/foundation/Queues.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlayOnActive : public Component {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    QueueAudioClip clips;
    bool ignoreFirst = false;
    float delay = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreAutoPlay_ = false;
};

}  // namespace Orvel::Core
