#pragma once
// A source played, paused and stopped by animation events and by toys (the toilet's sounds):
// each play takes the next clip of its queue when it holds any.
#include "core/foundation/Queues.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlayAnimation : public Component {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    QueueAudioClip clips;

    void Play();
    void Pause();
    void Stop();

    void OnCreate() override;
};

}  // namespace Orvel::Core
