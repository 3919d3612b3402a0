#include "core/audio/AudioPlaySequence.h"

#include "core/audio/SourcePlayback.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlaySequence::OnEnable() {
    if (timings.size() < sources.size() && !warnedTimings_) {
        warnedTimings_ = true;
        Log::Warning("AudioPlaySequence on '", GetObject().Name(), "' has ", sources.size(), " sources but ",
                     timings.size(), " timings; the sources without one play at once");
    }
    // Enabled again while a sequence runs (it was only disabled, not deactivated): start over.
    StopRoutine(routine_);
    routine_ = StartRoutine(SequenceRoutine());
}

Routine AudioPlaySequence::SequenceRoutine() {
    for (size_t i = 0; i < sources.size(); ++i) {
        const float wait = i < timings.size() ? timings[i] : 0.0f;
        if (wait > 0) co_await Seconds(wait);
        if (i >= sources.size()) break;
        // Sources on children are enabled after this component when they come on together: one
        // due at once waits for the end of the frame, when the activation is over.
        if (AudioSource* s = sources[i].Get(); s && !s->IsActiveAndEnabled()) co_await EndOfFrame{};
        // Read after each wait: the source may have gone meanwhile.
        if (i < sources.size())
            if (AudioSource* s = sources[i].Get()) PlaySource(*s);
    }
}

ORVEL_REGISTER_COMPONENT(AudioPlaySequence) {
    type.Field("sources", &AudioPlaySequence::sources)
        .Field("timings", &AudioPlaySequence::timings)
        .Range(NumberRange::From(0, 3600));
}

}  // namespace Orvel::Core
