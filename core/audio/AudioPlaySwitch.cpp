/*
 * The source is settled once at creation, and ChangeState passes it to PlaySource, so turning off
 * plays the same sound as turning on unless onlyPlayWhenOn is set.
 */
#include "core/audio/AudioPlaySwitch.h"

#include "core/audio/SourcePlayback.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void AudioPlaySwitch::OnCreate() { audio = OwnSourceUnlessSet(*this, audio.Get()); }

void AudioPlaySwitch::ChangeState(bool isOn) {
    if (!isOn && onlyPlayWhenOn) return;
    if (AudioSource* s = audio.Get()) PlaySource(*s);
}

ORVEL_REGISTER_COMPONENT(AudioPlaySwitch) {
    type.Field("audio", &AudioPlaySwitch::audio)
        .Field("onlyPlayWhenOn", &AudioPlaySwitch::onlyPlayWhenOn)
        .Operation("ChangeState", &AudioPlaySwitch::ChangeState);
}

}  // namespace Orvel::Core
