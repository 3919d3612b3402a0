/*
 * Listens to a seat set from creation to destruction and plays the source when the latest event
 * reports a sitting.
 */
#include "core/audio/AudioPlaySeat.h"

#include "core/audio/SourcePlayback.h"
#include "core/characters/Seats.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void AudioPlaySeat::OnCreate() {
    audio = OwnSourceUnlessSet(*this, audio.Get());
    if (!audio) {
        Log::Error("NO AUDIO SOURCE!");
        GetObject().GetWorld()->Destroy(*this);
        return;
    }
    if (Seats* s = seats.Get()) {
        bound_ = s;
        // The listener holds a Ref and looks it up on each call, so a call after this component is
        // gone does nothing.
        handle_ = s->AddListener([self = Ref<AudioPlaySeat>(this)](Seats* changed) {
            if (AudioPlaySeat* p = self.Get()) p->OnSeatUpdate(changed);
        });
    }
}

void AudioPlaySeat::OnDestroy() {
    // `bound_` remembers which set gave the handle, so the removal goes there even if `seats` has
    // been changed since.
    if (Seats* s = bound_.Get()) s->RemoveListener(handle_);
    bound_ = nullptr;
}

void AudioPlaySeat::OnSeatUpdate(Seats* changed) {
    if (!changed || !changed->lastEventModel().isSeated) return;
    if (AudioSource* s = audio.Get()) PlaySource(*s);
}

ORVEL_REGISTER_COMPONENT(AudioPlaySeat) {
    type.Field("audio", &AudioPlaySeat::audio).Field("seats", &AudioPlaySeat::seats);
}

}  // namespace Orvel::Core
