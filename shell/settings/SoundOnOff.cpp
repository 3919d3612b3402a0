/*
 * The master volume is itself the switch: above 0 counts as on, and the picture, the stored value
 * and the callbacks all follow from it. A toggle runs as a routine so that switching off can wait
 * for the click; it then sets the volume, redraws the button, stores the value and tells the
 * listeners, in that order. Initialize brings the stored value back.
 */
#include "shell/settings/SoundOnOff.h"

#include <cmath>

#include "core/foundation/CallbackListField.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"

using namespace Orvel;

namespace {
struct SoundSwitchState : Service {
    Core::CallbackList<bool> onChange;
};
}  // namespace

Core::CallbackList<bool>& SoundOnOff::OnChange() {
    if (SoundSwitchState* state = RunningService<SoundSwitchState>()) return state->onChange;
    // Outside every world there is nobody to tell: an empty list, emptied again each time, so
    // nothing added there outlives the call.
    static Core::CallbackList<bool> none;
    none = {};
    return none;
}

void SoundOnOff::Initialize() {
    float stored = Settings::Main().GetFloat(kSettingKey, 1.0f);
    // NaN > 0 is false, so a stored NaN would mute the game; it counts as on instead.
    if (!std::isfinite(stored)) stored = 1.0f;
    // Levels between are not kept: 0.3 becomes 1, and -2 becomes 0.
    Audio::SetMasterVolume(stored > 0 ? 1.0f : 0.0f);
}

void SoundOnOff::ShowState() {
    if (UiImage* i = image.Get()) i->sprite = Audio::MasterVolume() > 0 ? spriteOn : spriteOff;
}

void SoundOnOff::PlayClick() {
    if (AudioSource* s = audioSource.Get()) s->Play();
}

void SoundOnOff::Toggle() { StartRoutine(ToggleRoutine()); }

Routine SoundOnOff::ToggleRoutine() {
    const bool wasOn = Audio::MasterVolume() > 0;
    if (wasOn) {
        PlayClick();
        AudioSource* s = audioSource.Get();
        // Muting at once would cut the click off. Without a source or a clip there is nothing to
        // wait for.
        if (s && s->Clip()) co_await Seconds(s->Clip()->Length());
    }
    Audio::SetMasterVolume(wasOn ? 0.0f : 1.0f);
    ShowState();
    Settings::Main().SetFloat(kSettingKey, Audio::MasterVolume());
    OnChange().Invoke(Audio::MasterVolume() > 0);
    if (!wasOn) PlayClick();
}

ORVEL_REGISTER_COMPONENT(SoundOnOff) {
    type.Field("image", &SoundOnOff::image)
        .Field("spriteOn", &SoundOnOff::spriteOn)
        .Field("spriteOff", &SoundOnOff::spriteOff)
        .Field("audioSource", &SoundOnOff::audioSource)
        .Operation("Toggle", &SoundOnOff::Toggle);
}
