#pragma once
// When enabled, plays its sources one after another: each waits its entry of `timings` (seconds
// after the one before), then plays. A source without a timing waits none (one warning).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class AudioPlaySequence : public Component {
public:
    std::vector<Ref<AudioSource>> sources;
    std::vector<float> timings;

    void OnEnable() override;

private:
    Routine SequenceRoutine();

    RoutineHandle routine_;
    bool warnedTimings_ = false;
};

}  // namespace Orvel::Core
