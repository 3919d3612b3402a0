/*
 * Gives outside callers play, pause and stop on one source, settled in OnCreate. Only Play touches
 * the clip queue, and each call does nothing when the source is gone.
 */
#include "core/audio/AudioPlayAnimation.h"

#include "core/audio/SourcePlayback.h"
#include "core/foundation/QueueField.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void AudioPlayAnimation::OnCreate() { audio = OwnSourceUnlessSet(*this, audio.Get()); }

void AudioPlayAnimation::Play() {
    AudioSource* s = audio.Get();
    if (!s) return;
    if (clips.DataCount() > 0) {
        // A draw that yields no clip leaves the source's present clip in place, and that one is
        // played. The same happens when the queue is empty.
        if (Asset<AudioClip> clip = clips.Fetch()) s->SetClip(clip.Shared());
    }
    PlaySource(*s);
}

void AudioPlayAnimation::Pause() {
    if (AudioSource* s = audio.Get()) s->Pause();
}

void AudioPlayAnimation::Stop() {
    if (AudioSource* s = audio.Get()) s->Stop();
}

ORVEL_REGISTER_COMPONENT(AudioPlayAnimation) {
    type.Field("audio", &AudioPlayAnimation::audio)
        .Field("clips", &AudioPlayAnimation::clips)
        .Operation("Play", &AudioPlayAnimation::Play)
        .Operation("Pause", &AudioPlayAnimation::Pause)
        .Operation("Stop", &AudioPlayAnimation::Stop);
}

}  // namespace Orvel::Core
