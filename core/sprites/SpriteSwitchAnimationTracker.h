#pragma once
// Adds a switcher group while the figure's animator is in a named state and removes it when the
// state ends, with extra groups to clean up at the end of some states. It looks at the current
// state once per late update, so a state entered and left within one frame is not seen.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/sprites/SpriteSwitcher2.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteSwitchAnimationTracker : public Component {
public:
    struct AnimationTrack {
        std::string name;  // animator state
        std::string groupIdentifier;
    };
    struct AnimationCleanup {
        std::string name;  // animator state
        std::vector<std::string> groupIdentifiers;
    };

    Ref<Animator> animator;
    Ref<SpriteSwitcher2> spriteSwitcher;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationCleanup> cleanups;

    void OnCreate() override;
    void OnLateUpdate() override;

    int32_t CurrentAnimationHash() const { return currentAnimationHash_; }

private:
    void Start(int32_t state);
    void End(int32_t state);

    std::unordered_map<int32_t, int32_t> animationTracks_;                 // state hash -> group hash
    std::unordered_map<int32_t, std::vector<int32_t>> animationCleanups_;  // state hash -> group hashes
    int32_t currentAnimationHash_ = 0;
};

}  // namespace Orvel::Core
