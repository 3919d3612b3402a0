#pragma once
// Plays at once and then every `interval` seconds while running, each time a clip drawn from its
// queue (without repeating until all have come). With useEnable, enabling starts it and disabling
// stops it. A second Play while running starts over, so there is only ever one loop to stop.
#include "core/foundation/Queues.h"
#include "platform/audio/AudioSource.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlayInterval : public Component {
public:
    Ref<AudioSource> audio;  // its own object's when empty
    QueueAudioClip clips;
    float interval = 1;
    bool useEnable = false;

    void Play();
    void Stop();
    bool IsRunning() const { return routine_.IsRunning(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine IntervalRoutine();

    RoutineHandle routine_;
};

}  // namespace Orvel::Core
