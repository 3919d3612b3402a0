#pragma once
// Changes many resolvers of a figure's rig at once: named groups of label variants and hidden
// parts, remembered states to undo them, and locks that keep others off a resolver. Requests
// are queued and carried out together at the end of the frame, after the animators have run,
// so the result does not depend on who asked first and overrides what the animation set.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/sprites/SpriteSwitcherEvents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/render/SpriteSkin.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteSwitcher : public Component {
public:
    struct GroupContents {
        std::string name;     // the resolver's object
        std::string postfix;  // empty: the default label itself
        bool disable = false;
        bool lockResolver = false;
        // Filled at set-up from the default state of `name`.
        Ref<SpriteRenderer> renderer;
        Ref<SpriteResolver> resolver;
    };
    struct Group {
        std::string identifier;
        bool resetToDefault = true;
        bool lockResolvers = false;
        std::vector<GroupContents> contents;
    };
    struct DefaultState {
        int32_t hash = 0;
        Ref<SpriteRenderer> renderer;
        Ref<SpriteResolver> resolver;
        Ref<SpriteSkin> skin;
        bool isActive = false;
        std::string label;
    };
    struct QueuedState {
        std::unique_ptr<QueuedState> previous;
        bool isActive = false;
        std::string label;
        Ref<Object> locker;
    };
    using LockListener = std::function<void(SpriteResolver&)>;

    // Set in the scene.
    std::string prefix;
    std::vector<Group> groupsArray;
    std::vector<Ref<SpriteRenderer>> ignoreForDefault;

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

    // Queued for the end of the frame.
    void ShowGroup(const std::string& identifier) { UpdateGroup(identifier, false); }
    void ShowGroupNoPreviousUpdate(const std::string& identifier) { ShowGroup(identifier); }
    void ShowGroupWithLocker(const std::string& identifier, Object* locker, bool queueIfLocked = false) {
        UpdateGroup(identifier, queueIfLocked, locker);
    }
    void UpdateGroup(const std::string& identifier, bool queueIfLocked, Object* locker = nullptr);
    void ApplyDefaultState() { doApplyDefaultState_ = true; }
    void ApplyDefaultStateTo(ResolverList resolvers);
    void ApplyPreviousState(ResolverList resolvers = {});
    void Lock(SpriteResolver& resolver, Object* locker);
    void Unlock(Object* unlocker, ResolverList resolvers);
    // Any request, including kinds this switcher does not know (they are logged and dropped).
    void QueueEvent(std::unique_ptr<IEvent> event) { queuedUpdates_.push_back(std::move(event)); }

    // At once.
    void PerformApplyPrevious(const ResolverList& resolvers, bool ignoreDefaultState = false);
    void UnlockAllBy(Object* unlocker);
    void ClearQueuedState(const std::string& identifier = {});
    void SetLockedResolverListener(LockListener onLock, bool onlyOnce = false);

    // What the rig looks like to callers.
    bool IsSetUp() const { return setUp_; }
    bool IsLocked(const SpriteResolver& resolver) const;
    const DefaultState* FindDefaultState(const std::string& name) const;
    const QueuedState* FindQueuedState(const std::string& name) const;
    const std::vector<Ref<SpriteResolver>>& AllResolvers() const { return allResolvers_; }
    size_t PendingRequests() const { return queuedUpdates_.size(); }

private:
    struct LockEntry {
        Ref<SpriteResolver> resolver;
        std::vector<Ref<Object>> lockers;
    };

    Routine SetupRoutine();
    Routine UpdateRoutine();
    void RunQueue();
    void PerformUpdateGroup(const std::string& identifier, bool queueIfLocked, Object* locker);
    void PerformApplyDefaultState(bool initialize);
    void PerformApplyDefaultStateTo(const ResolverList& resolvers);
    void PerformLock(SpriteResolver* resolver, Object* locker);
    void PerformUnlock(const ResolverList& resolvers, Object* unlocker);
    void SetToDefaultOrPreviousLabel(const DefaultState& state, bool ignorePrevious);
    void UpdateLabel(SpriteResolver& resolver, const std::string& label, const std::string& category = {});
    void AddLockTo(SpriteResolver& resolver, Object& locker);
    void NotifyLock(SpriteResolver& resolver);
    LockEntry* FindLock(const SpriteResolver& resolver);
    const LockEntry* FindLock(const SpriteResolver& resolver) const;
    DefaultState* FindDefault(const SpriteResolver& resolver);
    bool IsIgnoredForDefault(const SpriteRenderer* renderer) const;

    std::vector<Ref<SpriteResolver>> allResolvers_;
    std::vector<DefaultState> defaultStates_;             // in the order they were made
    std::unordered_map<std::string, size_t> defaultIndex_;  // resolver object name -> defaultStates_
    std::unordered_map<std::string, QueuedState> queuedStates_;
    std::unordered_map<std::string, size_t> groups_;  // identifier -> groupsArray
    std::vector<LockEntry> lockedResolvers_;
    LockListener onLock_;
    bool listenOnLockOnce_ = false;
    bool doApplyDefaultState_ = false;
    bool setUp_ = false;
    std::deque<std::unique_ptr<IEvent>> queuedUpdates_;
    RoutineHandle updateRoutine_{};
};

}  // namespace Orvel::Core
