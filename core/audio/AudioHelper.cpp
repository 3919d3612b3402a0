/*
 * Follows one animator at a time and shows the marker for as long as it does. OnCreate switches
 * the component off unless `diagnose` is set, OnFirstFrame gathers the candidates, and
 * OnLateUpdate either checks the followed animator or searches for the next. The animator, its
 * state hash and the following flag change together with the marker.
 */
#include "core/audio/AudioHelper.h"

#include <array>
#include <span>

#include "core/characters/Character.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {
namespace {

// States are compared by hash, so each accepted spelling needs its own constant.
constexpr int32_t kIdleLower = AnimatorHash("idle");
constexpr int32_t kIdleUpper = AnimatorHash("Idle");

}  // namespace

void AudioHelper::OnCreate() {
    marker_ = GetObject().GetComponent<SpriteRenderer>();
    if (!diagnose) {
        // Normal runs: no marker and no calls at all.
        ShowMarker(false);
        SetEnabled(false);
    }
}

void AudioHelper::ShowMarker(bool show) {
    if (SpriteRenderer* r = marker_.Get()) r->SetEnabled(show);
}

void AudioHelper::OnFirstFrame() {
    // The list is filled only here; animators that appear later are not watched.
    animators_.clear();
    std::vector<Animator*> found;
    for (const auto& scene : GetObject().GetWorld()->LoadedScenes())
        for (const auto& root : scene->Roots()) root->GetComponentsInChildren<Animator>(found, true);
    for (Animator* a : found)
        if (!a->GetObject().GetComponentInParent<Character>()) animators_.emplace_back(a);
    ShowMarker(false);
}

void AudioHelper::OnLateUpdate() {
    if (following_) {
        Animator* followed = activeAnimator_.Get();
        // Finished, moved on, or gone.
        if (!followed || followed->NormalizedTime(0) >= 1 || followed->CurrentStateHash(0) != activeNameHash_) {
            // Letting go does not end the update: the search below runs in the same frame, so an
            // animator that merely changed state can be picked up again at once.
            ShowMarker(false);
            activeAnimator_ = nullptr;
            following_ = false;
        }
    }
    if (following_) return;
    std::array<Animator::ClipInfo, 4> clips{};
    for (const Ref<Animator>& ref : animators_) {
        Animator* a = ref.Get();
        if (!a || !a->controller || a->LayerCount() == 0) continue;
        const int count = a->GetCurrentClips(0, std::span<Animator::ClipInfo>(clips));
        if (count == 0 || !clips[0].clip) continue;
        // A state at 1 or beyond would be dropped by the check above on the next frame, so it is
        // not taken up.
        if (a->NormalizedTime(0) >= 1) continue;
        const int32_t state = a->CurrentStateHash(0);
        if (state == kIdleLower || state == kIdleUpper) continue;
        activeAnimator_ = a;
        activeNameHash_ = state;
        following_ = true;
        ShowMarker(true);
        Log::Info("Playing: ", clips[0].clip->name, " from: ", a->GetObject().Name());
        // The first match in list order wins, and the others wait until it is let go.
        return;
    }
}

ORVEL_REGISTER_COMPONENT(AudioHelper) { type.Field("diagnose", &AudioHelper::diagnose); }

}  // namespace Orvel::Core
