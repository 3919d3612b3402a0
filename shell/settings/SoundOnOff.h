#pragma once
#include "core/foundation/CallbackList.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiImage.h"

// The sound button: turns all sound on or off and remembers it in the settings ("sound_volume",
// the master volume: 1 on, 0 off). The click is heard before the sound goes off, and after it
// comes back on.
class SoundOnOff : public Orvel::Component {
public:
    static constexpr const char* kSettingKey = "sound_volume";

    Orvel::Ref<Orvel::UiImage> image;
    Orvel::SpritePtr spriteOn;
    Orvel::SpritePtr spriteOff;
    Orvel::Ref<Orvel::AudioSource> audioSource;

    // Told after every toggle: true when sound is now on. One list per world.
    static Orvel::Core::CallbackList<bool>& OnChange();

    // Applies the stored setting to the master volume (default: on).
    static void Initialize();
    void Toggle();

    void OnEnable() override { ShowState(); }

private:
    Orvel::Routine ToggleRoutine();
    void ShowState();
    void PlayClick();
};
