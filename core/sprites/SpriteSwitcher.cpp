/*
 * Switches the labels and visibility of a rig's resolvers through a queue of events that is
 * drained at the end of the frame. OnFirstFrame starts a set-up that records a default state for
 * the accepted resolvers and indexes the groups by identifier; until it finishes, requests only
 * pile up. UpdateGroup, Lock, Unlock and the like append events, and RunQueue hands them in order
 * to the Perform methods, which change renderers and resolvers. Those methods share defaultStates_
 * as the baseline, queuedStates_ as the undo records by object name, and lockedResolvers_ as the
 * list of who holds what.
 */
#include "core/sprites/RigParts.h"
#include "core/sprites/SpriteSwitcher.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/sprites/SpriteLabel.h"
#include "core/sprites/SpriteResolverExtensions.h"
#include "core/sprites/SpriteSwitchIgnore.h"
#include "core/sprites/SpriteSwitcherUtil.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

namespace {

// The label a resolver starts from: its own, or the first of its category in its library.
std::string StartLabel(const SpriteResolver& resolver, const std::string& category) {
    if (!resolver.GetLabel().empty()) return resolver.GetLabel();
    const SpriteLibraryAsset* library = resolver.Library();
    // Without a library the result is empty, so callers must cope with an empty label.
    return library ? library->FirstLabel(category) : std::string();
}

// Compares by identity. Without the null test, a Ref whose Get yields null would match a caller
// that passed no object.
bool Contains(const std::vector<Ref<Object>>& lockers, const Object* who) {
    if (!who) return false;
    return std::any_of(lockers.begin(), lockers.end(), [who](const Ref<Object>& l) { return l.Get() == who; });
}

}  // namespace

// The handle is kept so that OnDisable can stop the loop. Events queued while it is stopped stay
// in queuedUpdates_ until it runs again.
void SpriteSwitcher::OnEnable() { updateRoutine_ = StartRoutine(UpdateRoutine()); }

void SpriteSwitcher::OnDisable() {
    StopRoutine(updateRoutine_);
    updateRoutine_ = {};
}

// The handle is dropped because nothing here waits for set-up through it; UpdateRoutine watches
// setUp_ instead.
void SpriteSwitcher::OnFirstFrame() { StartRoutine(SetupRoutine()); }

// Builds the tables in order of need: default states, then the group contents that look them up by
// name, then allResolvers_, and last the flag that lets RunQueue start.
Routine SpriteSwitcher::SetupRoutine() {
    // Lives in the coroutine frame, so the two references below stay valid across the wait.
    RigParts parts = RigParts::TakeAndActivate(GetObject());
    const std::vector<Ref<SpriteResolver>>& resolvers = parts.resolvers;
    const std::vector<bool>& wasActive = parts.wasActive;

    // A resolver collected above may be gone after this wait, which is why the loop tests every
    // Ref for null.
    co_await NextFrame{};

    defaultStates_.reserve(resolvers.size());
    for (size_t i = 0; i < resolvers.size(); ++i) {
        SpriteResolver* resolver = resolvers[i].Get();
        if (!resolver) continue;
        SceneObject& object = resolver->GetObject();
        auto* renderer = object.GetComponent<SpriteRenderer>();
        // An ignored resolver gets no DefaultState, so groups cannot reach it and the rig-wide
        // default and previous passes leave it alone.
        if (auto* ignore = object.GetComponent<SpriteSwitchIgnore>()) {
            if (!ignore->doInitialUpdate) continue;
            // An object named "arm" whose resolver has no category is given the category "arm".
            const std::string category = resolver->GetCategory().empty() ? object.Name() : resolver->GetCategory();
            std::string label = StartLabel(*resolver, category);
            RebuildLabel(label, prefix, {});
            resolver->SetCategoryAndLabel(category, label);
            continue;
        }
        // Tested before the label is built, so a resolver listed by its renderer is left
        // untouched.
        if (IsIgnoredForDefault(renderer)) continue;
        std::string label = StartLabel(*resolver, resolver->GetCategory());
        RebuildLabel(label, prefix, {});
        if (label.empty()) Log::Error("Missing label for: ", object.Name());
        // Groups, defaults and undo records are keyed by object name, so a name can stand for one
        // resolver only.
        if (defaultIndex_.count(object.Name())) {
            Log::Error("SpriteSwitcher on '", GetObject().Name(), "': two resolvers named '", object.Name(),
                       "'; the second is left alone");
            continue;
        }
        DefaultState state;
        state.hash = AnimatorHash(object.Name());
        state.renderer.Reset(renderer);
        state.resolver.Reset(resolver);
        state.skin.Reset(SpriteSwitcherUtil::GetSkin(object));
        // wasActive runs parallel to resolvers, so i is the right index here; the count of states
        // made so far falls behind as soon as one resolver is skipped.
        state.isActive = wasActive[i];
        state.label = std::move(label);
        // Uses the size before the push: the first state gets 0, the second 1. The two lines must
        // keep this order.
        defaultIndex_.emplace(object.Name(), defaultStates_.size());
        defaultStates_.push_back(std::move(state));
    }

    groups_.reserve(groupsArray.size());
    for (size_t g = 0; g < groupsArray.size(); ++g) {
        Group& group = groupsArray[g];
        // The map holds positions in groupsArray, so that list must not be reordered once set-up
        // has run.
        if (!groups_.emplace(group.identifier, g).second)
            Log::Error("SpriteSwitcher on '", GetObject().Name(), "': group '", group.identifier,
                       "' is listed twice; the first counts");
        for (GroupContents& contents : group.contents) {
            auto it = defaultIndex_.find(contents.name);
            if (it == defaultIndex_.end()) {
                // Only logged here; showing the group later throws when it reaches this entry, as
                // defaultIndex_ has no such name.
                Log::Error("Failed to get resolver (content) from: ", contents.name);
                continue;
            }
            contents.resolver = defaultStates_[it->second].resolver;
            contents.renderer = defaultStates_[it->second].renderer;
        }
    }

    allResolvers_.reserve(defaultStates_.size());
    for (const DefaultState& s : defaultStates_) allResolvers_.push_back(s.resolver);
    queuedStates_.reserve(defaultStates_.size());
    // Runs before setUp_ opens the queue, so requests made in the meantime act on top of the
    // defaults.
    PerformApplyDefaultState(true);
    setUp_ = true;
}

Routine SpriteSwitcher::UpdateRoutine() {
    while (true) {
        // The wait must come before the setUp_ test: with the order reversed, continue would spin
        // without ever yielding.
        co_await EndOfFrame{};
        // Requests wait in the queue until the defaults and groups exist.
        if (!setUp_) continue;
        RunQueue();
    }
}

// Carries out a requested reset before the events, whatever the order of the calls: UpdateGroup
// followed by ApplyDefaultState in the same frame still ends with the group applied.
void SpriteSwitcher::RunQueue() {
    // The try block spans the whole pass, so a throw ends this frame's work but not UpdateRoutine,
    // which comes back at the next end of frame.
    try {
        if (doApplyDefaultState_) {
            PerformApplyDefaultState(false);
            // Cleared after the work, so a reset that throws is tried again in the next pass.
            doApplyDefaultState_ = false;
        }
        // Runs until the queue is empty, so an event added by a lock listener during the pass is
        // handled in the same pass.
        while (!queuedUpdates_.empty()) {
            // Taken off first: an event that throws is dropped, the ones behind it wait a frame.
            std::unique_ptr<IEvent> event = std::move(queuedUpdates_.front());
            queuedUpdates_.pop_front();
            // The casts below rest on type() alone: an event class must report the kind that
            // matches its own struct.
            switch (event->type()) {
                case EEventType::Update: {
                    auto& e = static_cast<UpdateEvent&>(*event);
                    PerformUpdateGroup(e.identifier, e.queueIfLocked, e.locker.Get());
                    break;
                }
                case EEventType::Lock: {
                    auto& e = static_cast<LockEvent&>(*event);
                    PerformLock(e.lockResolver.Get(), e.locker.Get());
                    break;
                }
                case EEventType::Unlock: {
                    auto& e = static_cast<UnlockEvent&>(*event);
                    PerformUnlock(e.resolvers, e.unlocker.Get());
                    break;
                }
                case EEventType::ApplyDefault:
                    PerformApplyDefaultStateTo(static_cast<ApplyDefaultEvent&>(*event).resolvers);
                    break;
                case EEventType::ApplyPrevious:
                    // With false, a resolver without an undo record goes back to its default
                    // instead of staying as it is.
                    PerformApplyPrevious(static_cast<ApplyPreviousEvent&>(*event).resolvers, false);
                    break;
                default: {
                    const std::string_view name = EnumToName(event->type());
                    if (name.empty())
                        Log::Error("Invalid type: ", static_cast<int32_t>(event->type()));
                    else
                        Log::Error("Invalid type: ", name);
                }
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Exception in SpriteSwitcher.UpdateRoutine on '", GetObject().Name(), "': ", e.what());
    } catch (...) {
        Log::Error("Exception in SpriteSwitcher.UpdateRoutine on '", GetObject().Name(), "'");
    }
}

// Stores the identifier and not the group, so it can be called before set-up; the lookup happens
// when the event runs.
void SpriteSwitcher::UpdateGroup(const std::string& identifier, bool queueIfLocked, Object* locker) {
    auto event = std::make_unique<UpdateEvent>();
    event->identifier = identifier;
    event->queueIfLocked = queueIfLocked;
    event->locker.Reset(locker);
    queuedUpdates_.push_back(std::move(event));
}

void SpriteSwitcher::ApplyDefaultStateTo(ResolverList resolvers) {
    auto event = std::make_unique<ApplyDefaultEvent>();
    event->resolvers = std::move(resolvers);
    queuedUpdates_.push_back(std::move(event));
}

// An empty list means the whole rig, because PerformApplyPrevious then takes allResolvers_.
// ApplyDefaultStateTo has no such rule and does nothing for an empty list.
void SpriteSwitcher::ApplyPreviousState(ResolverList resolvers) {
    auto event = std::make_unique<ApplyPreviousEvent>();
    event->resolvers = std::move(resolvers);
    queuedUpdates_.push_back(std::move(event));
}

// The lock exists only once RunQueue reaches the event; IsLocked asked right after this call still
// gives the old answer.
void SpriteSwitcher::Lock(SpriteResolver& resolver, Object* locker) {
    auto event = std::make_unique<LockEvent>();
    event->lockResolver.Reset(&resolver);
    event->locker.Reset(locker);
    queuedUpdates_.push_back(std::move(event));
}

void SpriteSwitcher::Unlock(Object* unlocker, ResolverList resolvers) {
    auto event = std::make_unique<UnlockEvent>();
    event->resolvers = std::move(resolvers);
    event->unlocker.Reset(unlocker);
    queuedUpdates_.push_back(std::move(event));
}

// Collects the locks held at the moment of the call and queues one Unlock for them. A Lock event
// still waiting in the queue is not found.
void SpriteSwitcher::UnlockAllBy(Object* unlocker) {
    ResolverList held;
    for (const LockEntry& entry : lockedResolvers_)
        if (Contains(entry.lockers, unlocker)) held.push_back(entry.resolver);
    if (!held.empty()) Unlock(unlocker, std::move(held));
}

// Runs at once and drops the entire undo chain of the group's objects without changing how they
// look. A later PerformApplyPrevious finds no record and falls back to the default.
void SpriteSwitcher::ClearQueuedState(const std::string& identifier) {
    auto it = groups_.find(identifier);
    if (it == groups_.end()) {
        Log::Error("Failed to get group from: ", identifier);
        return;
    }
    for (const GroupContents& contents : groupsArray[it->second].contents) queuedStates_.erase(contents.name);
}

// Replaces the former listener. With onlyOnce it is dropped after the next group update or lock
// event that runs to its end, but within that one event it may be called for several resolvers.
void SpriteSwitcher::SetLockedResolverListener(LockListener onLock, bool onlyOnce) {
    onLock_ = std::move(onLock);
    listenOnLockOnce_ = onlyOnce;
}

// Switches unlocked resolvers now and records their old look. A locked one is left as it is or,
// with queueIfLocked, given a record that PerformApplyPrevious can apply later.
void SpriteSwitcher::PerformUpdateGroup(const std::string& identifier, bool queueIfLocked, Object* locker) {
    auto found = groups_.find(identifier);
    if (found == groups_.end()) {
        Log::Error("Failed to get group from identifier: ", identifier);
    } else {
        const Group& group = groupsArray[found->second];
        // Comes before the records are taken, so for unlocked resolvers they hold the default look
        // and not that of the group shown before.
        if (group.resetToDefault) PerformApplyDefaultState(false);
        // Locks made without a locker belong to the switcher itself, so releasing them takes an
        // Unlock with the switcher as unlocker.
        Object& owner = locker ? *locker : static_cast<Object&>(*this);
        for (const GroupContents& contents : group.contents) {
            SpriteResolver* resolver = contents.resolver.Get();
            SpriteRenderer* renderer = contents.renderer.Get();
            auto index = defaultIndex_.find(contents.name);
            // Contents handled before the throw keep their changes; RunQueue logs the error and
            // ends the pass.
            if (!resolver || !renderer || index == defaultIndex_.end())
                throw std::runtime_error("group '" + identifier + "' has no resolver '" + contents.name + "'");
            const DefaultState& state = defaultStates_[index->second];

            // Does not ask who holds the lock: a group shown by the very object that locked the
            // resolver is held back too.
            if (!IsLocked(*resolver)) {
                // Reuses an existing record instead of stacking a new one; the chain grows only in
                // the branch for locked resolvers.
                QueuedState& top = queuedStates_[contents.name];
                // Must be read before SetEnabled, or the record would hold the new visibility.
                top.isActive = renderer->Enabled();
                renderer->SetEnabled(!contents.disable);
                if (!contents.disable) {
                    const std::string& current = resolver->GetLabel();
                    if (current.empty() || state.label.empty()) {
                        Log::Error("LABEL SHIT!");
                        continue;
                    }
                    std::string label = state.label;
                    RebuildLabel(label, prefix, contents.postfix);
                    // Only a real change records the old label. If the label already fits, a fresh
                    // record keeps an empty one, and undoing it restores just the visibility.
                    if (label != current) {
                        top.label = current;
                        SpriteResolverExtensions::SetLabel(*resolver, label);
                        SpriteSwitcherUtil::RefreshSkinAndBounds(state.skin.Get());
                    }
                }
            } else if (queueIfLocked) {
                // The first queued request makes a single record. A second moves that one into
                // previous and takes its place, so the chain is two deep and PerformApplyPrevious
                // gives the second request, then the first.
                auto [it, made] = queuedStates_.try_emplace(contents.name);
                if (!made) {
                    QueuedState pushed;
                    pushed.previous = std::make_unique<QueuedState>(std::move(it->second));
                    it->second = std::move(pushed);
                }
                QueuedState& top = it->second;
                // Here the record holds the look to come, not the old one, together with the
                // locker whose hold allows it to be applied.
                top.label = state.label;
                RebuildLabel(top.label, prefix, contents.postfix);
                top.locker.Reset(locker);
                top.isActive = !contents.disable;
                if (top.label.empty()) Log::Error("QUEUED ERROR: ", resolver->GetObject().Name());
            }

            // Locks after the switch, so the group's own lock does not hold back this entry. A
            // resolver that others hold gains one more locker.
            if (group.lockResolvers || contents.lockResolver) {
                AddLockTo(*resolver, owner);
                if (onLock_) onLock_(*resolver);
            }
        }
    }
    // Stands outside the branch, so an unknown identifier uses up a one-time listener as well.
    if (listenOnLockOnce_) {
        onLock_ = nullptr;
        listenOnLockOnce_ = false;
    }
}

// Locked resolvers keep their look, and undo records stay in place. Only set-up passes initialize,
// which also writes the category; later resets leave the category as it is.
void SpriteSwitcher::PerformApplyDefaultState(bool initialize) {
    for (const DefaultState& state : defaultStates_) {
        SpriteResolver* resolver = state.resolver.Get();
        SpriteRenderer* renderer = state.renderer.Get();
        if (!resolver || !renderer || IsLocked(*resolver)) continue;
        renderer->SetEnabled(state.isActive);
        if (initialize) {
            const std::string category =
                resolver->GetCategory().empty() ? resolver->GetObject().Name() : resolver->GetCategory();
            std::string label = state.label;
            RebuildLabel(label, prefix, {});
            UpdateLabel(*resolver, label, category);
            SpriteSwitcherUtil::RefreshSkinAndBounds(state.skin.Get());
        } else {
            SetToDefaultOrPreviousLabel(state, false);
            if (renderer->Enabled()) SpriteSwitcherUtil::RefreshSkinAndBounds(state.skin.Get());
        }
    }
}

void SpriteSwitcher::SetToDefaultOrPreviousLabel(const DefaultState& state, bool ignorePrevious) {
    SpriteResolver* resolver = state.resolver.Get();
    if (!resolver) return;
    std::string label = state.label;
    if (label.empty() && ignorePrevious) {
        auto it = queuedStates_.find(resolver->GetObject().Name());
        if (it == queuedStates_.end()) return;
        if (!it->second.label.empty()) label = it->second.label;
    }
    UpdateLabel(*resolver, label);
}

// An empty category means the resolver keeps its own. An empty label is logged and changes
// nothing, so a missing label does not blank the part.
void SpriteSwitcher::UpdateLabel(SpriteResolver& resolver, const std::string& label, const std::string& category) {
    if (label.empty()) {
        Log::Error("Invalid label for: ", resolver.GetObject().Name());
        return;
    }
    resolver.SetCategoryAndLabel(category.empty() ? resolver.GetCategory() : category, label);
}

// Goes back one step per call: applies the top record of a resolver, then uncovers the one below
// or erases the entry. Called directly, it acts ahead of events still in the queue.
void SpriteSwitcher::PerformApplyPrevious(const ResolverList& resolvers, bool ignoreDefaultState) {
    const ResolverList& list = resolvers.empty() ? allResolvers_ : resolvers;
    for (const auto& ref : list) {
        SpriteResolver* resolver = ref.Get();
        if (!resolver) continue;
        const std::string& name = resolver->GetObject().Name();
        const DefaultState* state = FindDefault(*resolver);
        // A resolver without a default state can still be passed in, so its renderer is then taken
        // from its object.
        SpriteRenderer* renderer = state ? state->renderer.Get() : resolver->GetObject().GetComponent<SpriteRenderer>();
        if (!renderer) continue;
        const bool locked = IsLocked(*resolver);
        if (auto it = queuedStates_.find(name); it != queuedStates_.end()) {
            QueuedState& top = it->second;
            // FindLock cannot give null here, since locked implies an entry. A record without a
            // locker is refused by Contains and waits until the resolver is free.
            if (locked && !Contains(FindLock(*resolver)->lockers, top.locker.Get())) continue;
            renderer->SetEnabled(top.isActive);
            if (!top.label.empty()) SpriteResolverExtensions::SetLabel(*resolver, top.label);
            if (top.previous) {
                // Ownership moves to below first. Moving straight from *top.previous would delete
                // the source halfway, because the assignment replaces top.previous itself.
                std::unique_ptr<QueuedState> below = std::move(top.previous);
                top = std::move(*below);
            } else {
                // top refers into the map and must not be used after this erase.
                queuedStates_.erase(it);
            }
        } else if (state && !locked && !ignoreDefaultState) {
            renderer->SetEnabled(state->isActive);
            UpdateLabel(*resolver, state->label);
        }
        if (renderer->Enabled())
            SpriteSwitcherUtil::RefreshSkinAndBounds(state ? state->skin.Get()
                                                           : SpriteSwitcherUtil::GetSkin(resolver->GetObject()));
    }
}

void SpriteSwitcher::PerformApplyDefaultStateTo(const ResolverList& resolvers) {
    for (const auto& ref : resolvers) {
        SpriteResolver* resolver = ref.Get();
        if (!resolver || IsLocked(*resolver)) continue;
        const DefaultState* state = FindDefault(*resolver);
        if (!state) continue;
        if (SpriteRenderer* renderer = state->renderer.Get()) renderer->SetEnabled(state->isActive);
        // Removes the full chain, so a later PerformApplyPrevious cannot bring back an older look.
        queuedStates_.erase(resolver->GetObject().Name());
        SetToDefaultOrPreviousLabel(*state, true);
        SpriteSwitcherUtil::RefreshSkinAndBounds(state->skin.Get());
    }
}

// Locks nothing if either object is gone when the event runs, but a one-time listener is used up
// all the same.
void SpriteSwitcher::PerformLock(SpriteResolver* resolver, Object* locker) {
    if (resolver && locker) {
        AddLockTo(*resolver, *locker);
        NotifyLock(*resolver);
    }
    if (listenOnLockOnce_) {
        onLock_ = nullptr;
        listenOnLockOnce_ = false;
    }
}

void SpriteSwitcher::NotifyLock(SpriteResolver& resolver) {
    if (onLock_) onLock_(resolver);
}

// Locks are not counted: two calls by one locker are undone by a single unlock. Held by A and B, a
// resolver stays locked until both let go.
void SpriteSwitcher::AddLockTo(SpriteResolver& resolver, Object& locker) {
    LockEntry* entry = FindLock(resolver);
    if (!entry) {
        if (lockedResolvers_.capacity() == 0) lockedResolvers_.reserve(4);
        lockedResolvers_.push_back(LockEntry{Ref<SpriteResolver>(&resolver), {}});
        // Taken after push_back, which may move the entries and leave an older pointer dangling.
        entry = &lockedResolvers_.back();
        entry->lockers.reserve(2);
    }
    if (!Contains(entry->lockers, &locker)) entry->lockers.emplace_back(&locker);
}

// Ends only the unlocker's own hold; resolvers it does not hold are passed over.
void SpriteSwitcher::PerformUnlock(const ResolverList& resolvers, Object* unlocker) {
    for (const auto& ref : resolvers) {
        SpriteResolver* resolver = ref.Get();
        if (!resolver || !unlocker) continue;
        auto entry = std::find_if(lockedResolvers_.begin(), lockedResolvers_.end(),
                                  [resolver](const LockEntry& e) { return e.resolver.Get() == resolver; });
        if (entry == lockedResolvers_.end()) continue;
        auto& lockers = entry->lockers;
        auto held = std::find_if(lockers.begin(), lockers.end(), [unlocker](const Ref<Object>& l) { return l.Get() == unlocker; });
        if (held == lockers.end()) continue;
        lockers.erase(held);
        // lockers refers into this entry, so neither may be used after the erase.
        if (lockers.empty()) lockedResolvers_.erase(entry);
    }
}

// An entry whose lockers are all gone counts as unlocked although it is still in the list.
bool SpriteSwitcher::IsLocked(const SpriteResolver& resolver) const {
    const LockEntry* entry = FindLock(resolver);
    if (!entry) return false;
    // A locker that is gone can never unlock: it holds nothing.
    return std::any_of(entry->lockers.begin(), entry->lockers.end(), [](const Ref<Object>& l) { return l.IsAlive(); });
}

// The pointer is good only until lockedResolvers_ gains or loses an entry.
SpriteSwitcher::LockEntry* SpriteSwitcher::FindLock(const SpriteResolver& resolver) {
    for (LockEntry& e : lockedResolvers_)
        if (e.resolver.Get() == &resolver) return &e;
    return nullptr;
}

const SpriteSwitcher::LockEntry* SpriteSwitcher::FindLock(const SpriteResolver& resolver) const {
    for (const LockEntry& e : lockedResolvers_)
        if (e.resolver.Get() == &resolver) return &e;
    return nullptr;
}

// A matching name is not enough: the skipped second of two resolvers with the same name would find
// the first one's state, so the stored resolver must be this very one.
SpriteSwitcher::DefaultState* SpriteSwitcher::FindDefault(const SpriteResolver& resolver) {
    auto it = defaultIndex_.find(resolver.GetObject().Name());
    if (it == defaultIndex_.end()) return nullptr;
    DefaultState& state = defaultStates_[it->second];
    return state.resolver.Get() == &resolver ? &state : nullptr;
}

const SpriteSwitcher::DefaultState* SpriteSwitcher::FindDefaultState(const std::string& name) const {
    auto it = defaultIndex_.find(name);
    return it == defaultIndex_.end() ? nullptr : &defaultStates_[it->second];
}

// Gives the newest record; older ones hang from previous. Do not keep the pointer, since an undo
// or a clear may erase the record.
const SpriteSwitcher::QueuedState* SpriteSwitcher::FindQueuedState(const std::string& name) const {
    auto it = queuedStates_.find(name);
    return it == queuedStates_.end() ? nullptr : &it->second;
}

// Goes by renderer, so a resolver whose object has none cannot be left out this way.
bool SpriteSwitcher::IsIgnoredForDefault(const SpriteRenderer* renderer) const {
    if (!renderer) return false;
    return std::any_of(ignoreForDefault.begin(), ignoreForDefault.end(),
                       [renderer](const Ref<SpriteRenderer>& r) { return r.Get() == renderer; });
}

}  // namespace Orvel::Core
