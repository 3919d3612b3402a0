/*
 * Keeps several states per resolver, keyed by group priority, and writes the one that GetTopState
 * gives to the rig at the end of the frame. Set-up gives the accepted resolvers a base state and
 * indexes the groups by the hash of their identifier. HandleControlUpdate adds or removes a
 * group's states and notes the touched controls in changed_; UpdateRoutine then applies those and
 * empties the list. No old look is recorded: taking a state away lets a remaining one show.
 */
#include "core/sprites/RigParts.h"
#include "core/sprites/SpriteSwitcher2.h"

#include <algorithm>

#include "core/sprites/SpriteLabel.h"
#include "core/sprites/SpriteResolverExtensions.h"
#include "core/sprites/SpriteSwitcherUtil.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// Control and group keys both come from here, so a caller that holds only a hash can name a group.
// Different texts may share a hash, which set-up checks for.
int32_t SpriteSwitcher2::Hash(std::string_view text) { return AnimatorHash(text); }

void SpriteSwitcher2::OnEnable() { updateRoutine_ = StartRoutine(UpdateRoutine()); }

void SpriteSwitcher2::OnDisable() {
    StopRoutine(updateRoutine_);
    updateRoutine_ = {};
}

void SpriteSwitcher2::OnFirstFrame() { StartRoutine(SetupRoutine()); }

Routine SpriteSwitcher2::SetupRoutine() {
    RigParts parts = RigParts::TakeAndActivate(GetObject());
    const std::vector<Ref<SpriteResolver>>& resolvers = parts.resolvers;
    const std::vector<bool>& wasActive = parts.wasActive;

    co_await NextFrame{};

    // Guards the unsigned subtraction: with 3 resolvers and 5 ignored renderers, 3 - 5 would wrap
    // to a huge size, so 0 is reserved.
    controls_.reserve(resolvers.size() > ignoreForDefault.size() ? resolvers.size() - ignoreForDefault.size() : 0);
    for (size_t i = 0; i < resolvers.size(); ++i) {
        SpriteResolver* resolver = resolvers[i].Get();
        if (!resolver) continue;
        SceneObject& object = resolver->GetObject();
        auto* renderer = object.GetComponent<SpriteRenderer>();
        std::string label = resolver->GetLabel();
        if (label.empty()) {
            const SpriteLibraryAsset* library = resolver->Library();
            if (library) label = library->FirstLabel(resolver->GetCategory());
        }
        RebuildLabel(label, prefix, {});
        if (label.empty()) Log::Error("Missing label for: ", object.Name());
        // An ignored resolver still gets its label written once, but no control, so groups cannot
        // reach it.
        if (IsIgnoredForDefault(renderer)) {
            if (!label.empty()) SpriteResolverExtensions::SetLabel(*resolver, label);
            continue;
        }
        const int32_t hash = Hash(object.Name());
        if (auto taken = controls_.find(hash); taken != controls_.end()) {
            const SpriteResolver* other = taken->second.resolver.Get();
            Log::Error("SpriteSwitcher2 on '", GetObject().Name(), "': resolver '", object.Name(), "' has the key of '",
                       other ? other->GetObject().Name() : std::string("?"), "'; the second is left alone");
            continue;
        }
        ResolverControl& control = controls_[hash];
        control.hash = hash;
        control.renderer.Reset(renderer);
        control.resolver.Reset(resolver);
        control.skin.Reset(SpriteSwitcherUtil::GetSkin(object));
        // The base state under priority 0 is what remains when no group has a state on this
        // control.
        control.AddState(0, std::move(label), wasActive[i]);
    }

    groups_.reserve(groupsArray.size());
    for (size_t g = 0; g < groupsArray.size(); ++g)
        if (!groups_.emplace(Hash(groupsArray[g].identifier), g).second)
            Log::Error("SpriteSwitcher2 on '", GetObject().Name(), "': group '", groupsArray[g].identifier,
                       "' has the key of another group; the first counts");
    // One slot per control is enough, because HandleControlUpdate lists a control only when its
    // hasChanged turns from false to true.
    changed_.reserve(controls_.size());
    setUp_ = true;
}

Routine SpriteSwitcher2::UpdateRoutine() {
    // Once enabled, every control is applied: what happened while disabled is not known.
    bool force = true;
    while (true) {
        co_await EndOfFrame{};
        // force is cleared only past this test, so the first pass after set-up still writes every
        // control.
        if (!setUp_) continue;
        if (force) {
            for (auto& [hash, control] : controls_) Apply(control);
            force = false;
        } else {
            // Indexed: a skin refresh cannot add to the list, but the list must not be walked by iterator.
            for (size_t i = 0; i < changed_.size(); ++i)
                if (auto it = controls_.find(changed_[i]); it != controls_.end() && it->second.hasChanged)
                    Apply(it->second);
        }
        // Emptied after a full pass too, since that has already dealt with the listed controls.
        changed_.clear();
    }
}

// Clears the flag before the early returns, so a control that cannot be applied now can be listed
// again at its next change. A hidden top state stops after SetEnabled and leaves label and skin as
// they were.
void SpriteSwitcher2::Apply(ResolverControl& control) {
    control.hasChanged = false;
    const ResolverState* top = control.GetTopState();
    SpriteRenderer* renderer = control.renderer.Get();
    SpriteResolver* resolver = control.resolver.Get();
    if (!top || !renderer || !resolver) return;
    renderer->SetEnabled(top->isVisible);
    if (!top->isVisible) return;
    if (top->label.empty()) {
        Log::Error("Invalid label for: ", resolver->GetObject().Name());
        return;
    }
    SpriteResolverExtensions::SetLabel(*resolver, top->label);
    SpriteSwitcherUtil::RefreshSkinAndBounds(control.skin.Get());
}

// Changes states only; the rig follows when UpdateRoutine calls Apply. A group added and removed
// within one frame is therefore not seen in between.
void SpriteSwitcher2::HandleControlUpdate(int32_t hash, bool add) {
    auto found = groups_.find(hash);
    if (found == groups_.end()) {
        Log::Error("Failed to get group from hash: ", hash);
        return;
    }
    const Group& group = groupsArray[found->second];
    for (const GroupContents& contents : group.contents) {
        auto it = controls_.find(Hash(contents.name));
        if (it == controls_.end()) {
            Log::Error("Failed to get control for: ", contents.name);
            continue;
        }
        ResolverControl& control = it->second;
        // Read before the change, so a control touched by three groups in a frame is listed and
        // applied once.
        const bool wasChanged = control.hasChanged;
        if (!add) {
            // The state is found by the group's priority, not by its identifier.
            control.RemoveState(group.priority);
        } else {
            // Stays empty for a disabled entry, which is fine because Apply returns for a hidden
            // state before it checks the label.
            std::string label;
            if (!contents.disable) {
                label = control.defaultLabel();
                RebuildLabel(label, prefix, contents.postfix);
            }
            if (!control.AddState(group.priority, label, !contents.disable))
                Log::Error("Failed to add state for: ", label);
        }
        if (!wasChanged && control.hasChanged) changed_.push_back(it->first);
    }
}

// Compares the name after the hash lookup, as another name may share the key. Also gives null once
// the resolver is gone.
const ResolverControl* SpriteSwitcher2::FindControl(const std::string& name) const {
    auto it = controls_.find(Hash(name));
    if (it == controls_.end()) return nullptr;
    const SpriteResolver* r = it->second.resolver.Get();
    return r && r->GetObject().Name() == name ? &it->second : nullptr;
}

bool SpriteSwitcher2::IsIgnoredForDefault(const SpriteRenderer* renderer) const {
    if (!renderer) return false;
    return std::any_of(ignoreForDefault.begin(), ignoreForDefault.end(),
                       [renderer](const Ref<SpriteRenderer>& r) { return r.Get() == renderer; });
}

}  // namespace Orvel::Core
