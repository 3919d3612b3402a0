#pragma once
// Two clips on its object's source: one played when turned on, the other when turned off, by
// selection changes and by its switch.
#include <memory>

#include "core/audio/SelectChangeLink.h"
#include "core/input/ISwitchTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel {
class AudioClip;
}

namespace Orvel::Core {

class AudioPlayTwo : public Component, public ISwitchTarget {
public:
    bool useSelectable = true;
    Ref<SelectableContent> content;  // its own when useSelectable and empty
    std::shared_ptr<const AudioClip> clipOn;
    std::shared_ptr<const AudioClip> clipOff;

    void Play(bool on);
    void ChangeState(bool isOn) override { Play(isOn); }
    AudioSource* audioSource() const { return audioSource_.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<AudioSource> audioSource_;
    SelectChangeLink link_;
};

}  // namespace Orvel::Core
