/*
 * Plays a clip on being enabled unless that enabling is marked as silent. `ignoreAutoPlay_`
 * carries the mark: OnCreate sets it for the first enabling, OnDisable for a later one, and
 * OnEnable uses it up.
 */
#include "core/audio/AudioPlayOnActive.h"

#include "core/audio/SourcePlayback.h"
#include "core/foundation/QueueField.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void AudioPlayOnActive::OnCreate() {
    audio = OwnSourceUnlessSet(*this, audio.Get());
    ignoreAutoPlay_ = ignoreFirst;
}

void AudioPlayOnActive::OnEnable() {
    if (ignoreAutoPlay_) {
        ignoreAutoPlay_ = false;
        // A silent enabling returns before the draw, so it takes no clip from the queue.
        return;
    }
    AudioSource* s = audio.Get();
    if (!s) return;
    if (clips.DataCount() > 0)
        if (Asset<AudioClip> clip = clips.Fetch()) s->SetClip(clip.Shared());
    PlaySource(*s, delay);
}

// When the object itself is switched off, ActiveSelf is false and no mark is set, so its next
// enabling plays.
void AudioPlayOnActive::OnDisable() {
    // Still active itself: a parent was switched off, so the coming back is not a new appearance.
    if (ignoreFirst && GetObject().ActiveSelf()) ignoreAutoPlay_ = true;
}

ORVEL_REGISTER_COMPONENT(AudioPlayOnActive) {
    type.Field("audio", &AudioPlayOnActive::audio)
        .Field("clips", &AudioPlayOnActive::clips)
        .Field("ignoreFirst", &AudioPlayOnActive::ignoreFirst)
        .Field("delay", &AudioPlayOnActive::delay)
        .Range(NumberRange::From(0, 3600));
}

}  // namespace Orvel::Core
