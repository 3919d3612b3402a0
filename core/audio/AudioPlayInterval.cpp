/*
 * Runs one routine that plays the source, waits and plays again until stopped. Play, Stop and the
 * enable hooks all work through the single handle `routine_`, which is why Play stops the old loop
 * before it starts another.
 */
#include "core/audio/AudioPlayInterval.h"

#include "core/audio/SourcePlayback.h"
#include "core/foundation/QueueField.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void AudioPlayInterval::OnCreate() { audio = OwnSourceUnlessSet(*this, audio.Get()); }

void AudioPlayInterval::OnEnable() {
    if (useEnable) Play();
}

void AudioPlayInterval::OnDisable() {
    if (useEnable) Stop();
}

void AudioPlayInterval::Play() {
    // The handle of a loop still running would be lost to the new one, leaving it unstoppable.
    Stop();
    routine_ = StartRoutine(IntervalRoutine());
}

void AudioPlayInterval::Stop() {
    StopRoutine(routine_);
    // Clearing the handle makes a second Stop, or the one at the head of Play, start from an empty
    // handle.
    routine_ = {};
}

Routine AudioPlayInterval::IntervalRoutine() {
    const float wait = interval;  // read once, as the loop starts
    while (true) {
        // Looked up on every round, since the source may go away during a wait; the loop then runs
        // on silently.
        if (AudioSource* s = audio.Get()) {
            if (clips.DataCount() > 0)
                if (Asset<AudioClip> clip = clips.Fetch()) s->SetClip(clip.Shared());
            PlaySource(*s);
        }
        // Each round must suspend. With an interval of 0 it waits for the next frame, otherwise
        // the endless loop would never hand back control.
        if (wait > 0) co_await Seconds(wait);
        else co_await NextFrame{};
    }
}

ORVEL_REGISTER_COMPONENT(AudioPlayInterval) {
    type.Field("audio", &AudioPlayInterval::audio)
        .Field("clips", &AudioPlayInterval::clips)
        .Field("interval", &AudioPlayInterval::interval)
        .Range(NumberRange::From(0, 3600))
        .Field("useEnable", &AudioPlayInterval::useEnable)
        .Operation("Play", &AudioPlayInterval::Play)
        .Operation("Stop", &AudioPlayInterval::Stop);
}

}  // namespace Orvel::Core
