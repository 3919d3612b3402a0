#pragma once
#include <functional>

#include "core/content/IDestinationObject.h"
#include "core/input/InputBehaviour.h"
#include "game/travel/DestinationLever.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// The lever at a place. A tap plays its pull animation; the animation's end starts the departure.
// All levers of a world share one pulled flag, so none reacts again until a place has been left.
class TrainSwitch : public Core::InputBehaviour, public Core::IDestinationObject, public IDestinationLever {
public:
    Ref<AudioSource> audioPull;
    Ref<AudioSource> audioBack;

    std::function<void()> OnPulled;
    void SetOnPulled(std::function<void()> onPulled) override { OnPulled = std::move(onPulled); }

    static bool hasPulled();

    // Animation events.
    void OnPullStart();
    void OnPullDone();
    void OnBackStart();

    void OnEnter() override {}
    void OnBeginLeave() override {}
    void OnLeave() override;

    void OnCreate() override;
    void OnTouchDown() override {}
    void OnTouchUp() override;

private:
    Ref<Animator> animator_;
};

}  // namespace Orvel::Game
