#pragma once
// Steps through its clips, one per Play, round and round, each played once through the audio
// player (centred: the player's sounds have no place). AudioPlayStepInput plays the next step on a
// touch-down. With no clips it stays silent and says so once.
#include <memory>
#include <vector>

#include "core/input/IInputTarget.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class AudioClip;
}

namespace Orvel::Core {

class AudioPlayStep : public Component {
public:
    std::vector<std::shared_ptr<const AudioClip>> clips;

    void Play();
    int clipIndex() const { return clipIndex_; }

private:
    int clipIndex_ = 0;
    bool warnedEmpty_ = false;
};

class AudioPlayStepInput : public Component, public IInputTarget {
public:
    Ref<AudioPlayStep> audioPlayStep;  // the one on its own object when empty

    void OnCreate() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}
};

}  // namespace Orvel::Core
