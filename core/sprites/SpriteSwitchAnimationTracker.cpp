/*
 * Watches the animator's current state and adds or removes groups on a sprite switcher as states
 * begin and end. OnCreate hashes the configured names once, so the per-frame work compares and
 * looks up integers. currentAnimationHash_ holds the state handled last and is what a change is
 * measured against.
 */
#include "core/sprites/SpriteSwitchAnimationTracker.h"

#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void SpriteSwitchAnimationTracker::OnCreate() {
    animationTracks_.reserve(tracks.size());
    // emplace leaves an existing entry alone and returns false in second, which is how a repeated
    // state is noticed and the first one kept.
    for (const AnimationTrack& track : tracks)
        if (!animationTracks_.emplace(AnimatorHash(track.name), SpriteSwitcher2::Hash(track.groupIdentifier)).second)
            Log::Error("SpriteSwitchAnimationTracker on '", GetObject().Name(), "': state '", track.name,
                       "' is tracked twice; the first counts");
    animationCleanups_.reserve(cleanups.size());
    for (const AnimationCleanup& cleanup : cleanups) {
        std::vector<int32_t> groups;
        groups.reserve(cleanup.groupIdentifiers.size());
        for (const std::string& id : cleanup.groupIdentifiers) groups.push_back(SpriteSwitcher2::Hash(id));
        if (!animationCleanups_.emplace(AnimatorHash(cleanup.name), std::move(groups)).second)
            Log::Error("SpriteSwitchAnimationTracker on '", GetObject().Name(), "': state '", cleanup.name,
                       "' has two clean-ups; the first counts");
    }
}

void SpriteSwitchAnimationTracker::OnLateUpdate() {
    Animator* a = animator.Get();
    if (!a) return;
    const int32_t state = a->CurrentStateHash(0);
    // Without this return the group would be added again on each late update.
    if (state == currentAnimationHash_) return;
    // Zero counts as no state, so nothing is ended for it. The old state ends before the new one
    // starts: if both use the same group, the reverse order would remove the group just added.
    if (currentAnimationHash_ != 0) End(currentAnimationHash_);
    Start(state);
    currentAnimationHash_ = state;
}

void SpriteSwitchAnimationTracker::Start(int32_t state) {
    SpriteSwitcher2* switcher = spriteSwitcher.Get();
    if (!switcher) return;
    if (auto it = animationTracks_.find(state); it != animationTracks_.end()) switcher->AddControlUpdate(it->second);
}

// Removes the state's own group first, then its clean-up groups; a state may be in either table,
// in both or in neither.
void SpriteSwitchAnimationTracker::End(int32_t state) {
    SpriteSwitcher2* switcher = spriteSwitcher.Get();
    if (!switcher) return;
    if (auto it = animationTracks_.find(state); it != animationTracks_.end()) switcher->RemoveControlUpdate(it->second);
    if (auto it = animationCleanups_.find(state); it != animationCleanups_.end())
        for (int32_t group : it->second) switcher->RemoveControlUpdate(group);
}

}  // namespace Orvel::Core
