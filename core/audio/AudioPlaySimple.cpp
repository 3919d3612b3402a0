/*
 * The source is settled once at creation by OwnSourceUnlessSet, and a touch-down hands it to
 * PlaySource, unless there is none or it is still playing and ignoreIsPlaying is off.
 */
#include "core/audio/AudioPlaySimple.h"

#include "core/audio/SourcePlayback.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void AudioPlaySimple::OnCreate() { audio = OwnSourceUnlessSet(*this, audio.Get()); }

void AudioPlaySimple::OnTouchDown() {
    AudioSource* s = audio.Get();
    if (!s || (s->IsPlaying() && !ignoreIsPlaying)) return;
    PlaySource(*s, delay);
}

ORVEL_REGISTER_COMPONENT(AudioPlaySimple) {
    type.Field("audio", &AudioPlaySimple::audio)
        .Field("ignoreIsPlaying", &AudioPlaySimple::ignoreIsPlaying)
        .Field("delay", &AudioPlaySimple::delay)
        .Range(NumberRange::From(0, 3600));
}

}  // namespace Orvel::Core
