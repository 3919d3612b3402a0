/*
 * Turns a tap on a lever into its pull animation, whose events play the sounds and call OnPulled.
 * The pulled flag sits in a service instead of the component, and OnLeave clears it for the next
 * place. Without a running service, hasPulled() is false and taps do nothing.
 */
#include "game/travel/TrainSwitch.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"

namespace Orvel::Game {

namespace {
struct LeverState : Service {
    bool hasPulled = false;
};
}  // namespace

bool TrainSwitch::hasPulled() {
    const LeverState* s = RunningService<LeverState>();
    return s && s->hasPulled;
}

void TrainSwitch::OnCreate() { animator_ = GetObject().GetComponent<Animator>(); }

void TrainSwitch::OnTouchUp() {
    LeverState* s = RunningService<LeverState>();
    if (!s || s->hasPulled) return;
    if (Animator* a = animator_.Get()) a->Play("Pull");
    // Set at the tap and not at the animation's end, so a second tap during the pull is ignored.
    s->hasPulled = true;
}

void TrainSwitch::OnPullStart() {
    if (AudioSource* a = audioPull.Get()) a->Play();
}

void TrainSwitch::OnPullDone() {
    if (OnPulled) OnPulled();
}

void TrainSwitch::OnBackStart() {
    if (AudioSource* a = audioBack.Get()) a->Play();
}

void TrainSwitch::OnLeave() {
    if (LeverState* s = RunningService<LeverState>()) s->hasPulled = false;
}

ORVEL_REGISTER_COMPONENT(TrainSwitch) {
    type.Field("audioPull", &TrainSwitch::audioPull)
        .Field("audioBack", &TrainSwitch::audioBack)
        .Operation("OnPullStart", &TrainSwitch::OnPullStart)
        .Operation("OnPullDone", &TrainSwitch::OnPullDone)
        .Operation("OnBackStart", &TrainSwitch::OnBackStart);
}

}  // namespace Orvel::Game
