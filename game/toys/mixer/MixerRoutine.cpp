// The mixing routine: the lid locks, the switch turns, the pieces shake and fade while the whirl
// spins in their colours and the jug fills; then the whirl slows down and the mixer waits for a
// stroke from the jug to the glass, pours, and is ready again.
#include <algorithm>

#include "core/audio/AudioPlayer.h"
#include "core/foundation/ComponentExtensions.h"
#include "core/input/InputManager.h"
#include "game/toys/mixer/Mixer.h"
#include "game/toys/mixer/MixerColors.h"
#include "game/toys/mixer/MixerIngredient.h"
#include "game/toys/mixer/MixerLid.h"
#include "game/toys/mixer/Smoothie.h"
#include "game/toys/mixer/SmoothieResim.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Game {

void Mixer::TakeColors() {
    colors_.clear();
    for (const Ref<MixerIngredient>& ref : contents_) {
        const MixerIngredient* piece = ref.Get();
        if (!piece) continue;
        if (piece->IsMultiColored()) colors_.insert(colors_.end(), piece->GetColors().begin(), piece->GetColors().end());
        else colors_.push_back(piece->GetColor());
    }
    std::mt19937& random = Random::Engine();
    ChooseMixColors(colors_, random, chosen_);
    MakeMixGradient(chosen_, gradient_);
    // With more than eight colours the liquid takes a choice of its own, independent of the whirl's.
    if (colors_.size() > static_cast<size_t>(kMixerMaxColors)) ChooseMixColors(colors_, random, chosen_);
    liquidColor_ = MixLiquidColor(chosen_, liquidAlpha);
}

bool Mixer::IsFingerOnTransferArea() const {
    const Collider* area = transferArea.Get();
    if (!area || !Core::InputManager::TouchDown()) return false;
    const Vec2 p = Core::InputManager::GetWorldPosition2D();
    const Bounds b = area->GetBounds();
    const Vec3 lo = b.Min(), hi = b.Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Routine Mixer::MixerRoutine(bool waitForStart) {
    auto& tweens = GetObject().GetWorld()->GetModule<TweenManager>();
    movedContents_.clear();
    isReady_ = false;
    phase_ = MixerPhase::Mixing;
    if (MixerLid* l = lid.Get()) {
        l->Close();
        l->SetIsLocked(true);
    }
    if (SceneObject* top = maskTop.Get()) top->SetActive(false);

    if (waitForStart) co_await Until([this] { return Core::InputManager::TouchDown(startButton.Get()); });
    Core::AudioPlayer::Play(audioSwitch);
    if (SceneObject* button = startButton.Get()) button->GetTransform().SetLocalRotation(90);

    TakeColors();
    if (SpriteRenderer* shown = liquid.Get()) shown->color = liquidColor_;

    if (Smoothie* glass = nextSmoothie_.Get()) {
        glass->SetIsSelectable(false);
        glass->Empty(mixDelay * 0.9f);
        Core::ComponentExtensions::RemoveComponent<SmoothieResim>(glass->GetObject());
    }
    co_await Seconds(mixDelay);

    Core::AudioPlayer::Play(audioMixing);
    if (ParticleSystem* whirl = mixEffect.Get()) {
        whirl->startColor = gradient_;
        whirl->duration = mixDuration;
        whirl->simulationSpeed = 1;
    }
    if (Smoothie* glass = nextSmoothie_.Get()) glass->RunVisuals(gradient_, liquidColor_, mixDuration);
    if (ParticleSystem* whirl = mixEffect.Get()) whirl->Play();
    if (SpriteRenderer* shown = liquid.Get()) tweens.Scale(shown->GetTransform(), {1, 1, 1}, mixDuration);

    // The pieces shake and fade out in their own colours. (Fading towards white would flash
    // them white at once: a tween to a colour beyond full brightness.)
    const float shake = std::max(mixShakeForce.x, mixShakeForce.y);
    for (const Ref<MixerIngredient>& ref : contents_) {
        MixerIngredient* piece = ref.Get();
        if (!piece) continue;
        tweens.Shake(piece->GetTransform(), shake, mixShakeDuration).Ease(mixShakeEaseType);
        if (SpriteRenderer* look = piece->renderer.Get()) tweens.Fade(*look, 0, mixShakeDuration);
    }

    co_await Seconds(mixDuration);
    ClearContents();

    StartRoutine(SlowDownRoutine());
    co_await Seconds(mixStopDuration);

    if (Smoothie* glass = nextSmoothie_.Get()) glass->StopVisuals();
    if (SceneObject* button = startButton.Get()) button->GetTransform().SetLocalRotation(0);

    // Pouring: a touch that begins on the jug, then a lift over the glass (a lift elsewhere
    // keeps the mixer waiting for one over the glass).
    phase_ = MixerPhase::WaitingForPour;
    co_await Until([this] { return IsFingerOnTransferArea(); });
    co_await Until([this] { return Core::InputManager::TouchUp() && Core::InputManager::IsObjectHit(dropZone.Get()); });

    phase_ = MixerPhase::Pouring;
    if (Smoothie* glass = nextSmoothie_.Get()) glass->Fill(transferDuration);
    Core::AudioPlayer::Play(audioFillGlass);
    if (Transform* inside = maskInside.Get())
        tweens.Scale(*inside, transferEndScale, transferDuration).Ease(transferEaseType);
    co_await Seconds(transferDuration);

    if (Smoothie* glass = nextSmoothie_.Get()) {
        auto& resim = glass->GetObject().AddComponent<SmoothieResim>();
        resim.Setup(glass->GetMixEffect(), gradient_, mixDuration);
        glass->SetIsSelectable(true);
    }
    ResetMachine();
    mixing_ = {};
}

Routine Mixer::SlowDownRoutine() {
    float progress = 0;
    while (progress < 1) {
        co_await NextFrame{};
        progress += mixStopDuration > 0 ? Time::DeltaTime() / mixStopDuration : 1;
        const float speed = 1 - std::min(progress, 1.0f);
        if (ParticleSystem* whirl = mixEffect.Get()) whirl->simulationSpeed = speed;
        if (Smoothie* glass = nextSmoothie_.Get())
            if (ParticleSystem* own = glass->GetMixEffect()) own->simulationSpeed = speed;
    }
}

}  // namespace Orvel::Game
