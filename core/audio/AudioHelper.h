#pragma once
// A diagnostic for matching sounds to animations: while an animator that is not a figure's plays
// a state other than idle, its object's marker shows and the clip is logged ("Playing: clip from:
// animator"). Off in normal runs: it does nothing (and costs nothing) unless `diagnose` is set.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class Animator;
class SpriteRenderer;
}  // namespace Orvel

namespace Orvel::Core {

class AudioHelper : public Component {
public:
    bool diagnose = false;

    // The animator followed now, or null.
    Animator* Followed() const { return activeAnimator_.Get(); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void ShowMarker(bool show);

    Ref<SpriteRenderer> marker_;
    std::vector<Ref<Animator>> animators_;
    Ref<Animator> activeAnimator_;
    int32_t activeNameHash_ = 0;
    bool following_ = false;
};

}  // namespace Orvel::Core
