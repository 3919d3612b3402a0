#pragma once
// Plays its object's source on selection (or on a touch-down without a selectable): each play
// takes the next clip and the next pitch of its lists, round and round; a second selection or
// touch stops it when it toggles. Stopping pauses (pauseOnStop), lets a looping sound finish its
// pass, or stops.
#include <memory>
#include <vector>

#include "core/audio/SelectChangeLink.h"
#include "core/input/IInputTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace Orvel {
class AudioClip;
}

namespace Orvel::Core {

class SelectableContent;

class AudioPlay : public Component, public IInputTarget {
public:
    bool useSelectable = true;
    bool toggle = true;
    Ref<SelectableContent> content;  // its own when useSelectable and empty
    std::vector<std::shared_ptr<const AudioClip>> clips;  // the source's clip when empty
    std::vector<float> pitches;
    bool pauseOnStop = false;

    void Play();
    void Stop();
    void Toggle();
    bool IsPlaying() const;
    // The source's loop flag at creation; each play sets it again.
    bool loop() const { return loop_; }
    AudioSource* audioSource() const { return audioSource_.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}

private:
    void OnSelectChange(bool isSelected);

    Ref<AudioSource> audioSource_;
    int clipIndex_ = -1;
    int pitchIndex_ = -1;
    bool loop_ = false;
    bool warnedSilent_ = false;
    SelectChangeLink link_;
};

}  // namespace Orvel::Core
