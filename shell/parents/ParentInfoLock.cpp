/*
 * Makes a question on each enable, gathers the digits as text and compares that text with the sum.
 * AddNumber ends in one of three ways: it waits for another digit, deactivates the gate or starts
 * DenyRoutine. isInTransition_ shuts out further digits once an answer is decided, until
 * DenyRoutine finishes or the gate is enabled again.
 */
#include "shell/parents/ParentInfoLock.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

using namespace Orvel;

void ParentInfoLock::OnEnable() {
    // A right answer leaves this set, so without the reset a gate shown again would ignore its
    // number pad.
    isInTransition_ = false;
    ShowAnswer("?");
    MakeQuestion();
}

void ParentInfoLock::OnDisable() {
    // Closed mid-shake: the panel is whole again when the gate next shows.
    if (World* world = GetObject().GetWorld()) world->GetModule<TweenManager>().Kill(shake_);
    if (Transform* t = content.Get()) t->SetLocalScale({1, 1, 1});
}

void ParentInfoLock::MakeQuestion() {
    const int a = Random::Range(1, 10), b = Random::Range(1, 10), c = Random::Range(1, 10);
    if (TextLabel* q = questionText.Get())
        q->SetText(std::to_string(a) + " + " + std::to_string(b) + " + " + std::to_string(c) + " =");
    // Kept as text because the answer is compared digit by digit as typed, and its length tells
    // AddNumber when to judge.
    correctAnswer_ = std::to_string(a + b + c);
    enteredAnswer_.reset();
}

void ParentInfoLock::ShowAnswer(const std::string& text) {
    if (TextLabel* label = answerText.Get()) label->SetText(text);
}

void ParentInfoLock::AddNumber(int number) {
    if (isInTransition_) return;
    if (number < 0 || number > 9) {
        Log::Warning("ParentInfoLock on '" + GetObject().Name() + "': AddNumber(" + std::to_string(number) +
                     ") is not a digit, ignored");
        return;
    }
    std::string entered = enteredAnswer_.value_or("") + std::to_string(number);
    enteredAnswer_ = entered;
    ShowAnswer(entered);
    // Judged only once it is as long as the right answer. For a sum of 15, a 1 waits, 15 passes
    // and 12 is denied; for a sum of 8, a first digit of 5 is denied at once.
    if (entered != correctAnswer_ && entered.size() < correctAnswer_.size()) return;
    isInTransition_ = true;
    if (entered == correctAnswer_) {
        GetObject().SetActive(false);
        return;
    }
    StartRoutine(DenyRoutine());
}

Routine ParentInfoLock::DenyRoutine() {
    if (AudioSource* deny = audioDeny.Get()) deny->Play();
    World* world = GetObject().GetWorld();
    if (Transform* t = content.Get(); t && world) {
        auto& tweens = world->GetModule<TweenManager>();
        // The handle is kept in the member so that OnDisable can kill whichever half of the shake
        // is running.
        shake_ = tweens.Scale(*t, {1.5f, 1.5f, 1.5f}, 0.5f).Ease(EaseType::OutBounce);
        co_await Until([&tweens, this] { return !tweens.IsRunning(shake_); });
        // Fetched again because the panel may have been destroyed during the wait above.
        if (Transform* back = content.Get()) {
            shake_ = tweens.Scale(*back, {1, 1, 1}, 0.25f).Ease(EaseType::OutSine);
            co_await Until([&tweens, this] { return !tweens.IsRunning(shake_); });
        }
    }
    enteredAnswer_ = std::string();
    ShowAnswer("?");
    // Cleared last, so that no digit gets in while the panel shakes or before the old answer is
    // gone.
    isInTransition_ = false;
}

ORVEL_REGISTER_COMPONENT(ParentInfoLock) {
    type.Field("content", &ParentInfoLock::content)
        .Field("questionText", &ParentInfoLock::questionText)
        .Field("answerText", &ParentInfoLock::answerText)
        .Field("audioDeny", &ParentInfoLock::audioDeny)
        .Operation("AddNumber", &ParentInfoLock::AddNumber);
}
