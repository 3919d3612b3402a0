#include "platform/world/World.h"

#include "platform/scene/GuardedCall.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace Orvel {
namespace {
World* g_currentWorld = nullptr;
}

World* World::Current() { return g_currentWorld; }

void World::SetCurrent(World* world) {
    g_currentWorld = world;
    SetCurrentRoutineScheduler(world ? &world->routines_ : nullptr);
    Services::SetRunning(world ? &world->services_ : nullptr);
}

World::World() { SetCurrent(this); }

World::~World() {
    tearingDown_ = true;
    // Another world that was current stays current once this one is gone.
    World* previous = g_currentWorld == this ? nullptr : g_currentWorld;
    SetCurrent(this);
    // Every object gets its disabled and destroyed calls while the modules still exist.
    while (!scenes_.empty()) {
        Scene& scene = *scenes_.back();
        UnloadScene(scene);
    }
    ProcessDestroys();
    pendingFirstFrame_.clear();
    services_.Clear();
    SetCurrent(previous);
}

// ---- component life ------------------------------------------------------------------

void World::CreateComponent(Component& c) {
    if (c.created_) return;
    CurrentScope current(*this);
    c.created_ = true;
    if (c.type_->calls & kCallCreate) GuardedCall(c, "OnCreate", [&] { c.OnCreate(); });
}

void World::EnableComponent(Component& c) {
    CurrentScope current(*this);
    c.live_ = true;
    uint32_t calls = c.type_->calls;
    if (calls & kCallPhysicsStep) phases_[kPhysicsPhase].Add(c);
    if (calls & kCallUpdate) phases_[kUpdatePhase].Add(c);
    if (calls & kCallLateUpdate) phases_[kLatePhase].Add(c);
    if (calls & kCallApplicationFocus) phases_[kFocusPhase].Add(c);
    if (!c.started_) pendingFirstFrame_.emplace_back(&c);
    if (calls & kCallEnable) GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    CurrentScope current(*this);
    c.live_ = false;
    for (PhaseList& list : phases_) list.Remove(c);
    if (c.type_->calls & kCallDisable) GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    return routines_.Start(owner, std::move(routine));
}

void World::StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }

void World::StopRoutinesOf(const Component& owner) { routines_.StopAllOwnedBy(owner); }

void World::FlushFirstFrames() {
    // First-frame calls may enable more components; they are handled in this same flush.
    for (size_t i = 0; i < pendingFirstFrame_.size(); ++i) {
        Component* c = pendingFirstFrame_[i].Get();
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        if (c->type_->calls & kCallFirstFrame) GuardedCall(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
    pendingFirstFrame_.clear();
}

// ---- objects ---------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    return Attach(std::move(object), parent, nullptr);
}

std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
}

SceneObject& World::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene) {
    SceneObject& ref = *object;
    if (!parent && !scene) {
        if (!activeScene_) activeScene_ = CreateScene("Untitled", -1);
        scene = activeScene_;
    }
    if (parent) scene = parent->scene_;
    auto& list = parent ? parent->children_ : scene->roots_;
    list.push_back(std::move(object));
    ref.parent_ = parent;
    ref.SetSceneRecursive(scene);
    ref.transform_.MarkDirty();
    ref.RefreshActive();
    return ref;
}

void World::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingObjectDestroys_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.removing_) return;
    component.removing_ = true;
    pendingComponentDestroys_.emplace_back(&component);
}

void World::DestroyImmediate(Component& component) {
    component.hidden_ = true;
    const Ref<Component> ref(&component);
    component.SetEnabled(false);
    if (ref) Destroy(component);
}

namespace {

// Depth first in child order, each object before its subtree. Runs no calls.
void CollectSubtree(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&object);
    for (const auto& child : object.Children()) CollectSubtree(*child, out);
}

}  // namespace

bool World::CallDestroys(SceneObject& root) {
    // Over a snapshot of the subtree, so a call that moves objects cannot make the walk skip one.
    // An object a call moved out lives on and gets no destroyed call; one moved in is taken by
    // the next pass (TearDown walks until a pass makes no call).
    const size_t begin = objectWalk_.size();
    CollectSubtree(root, objectWalk_);
    const size_t end = objectWalk_.size();
    bool called = false;
    const Ref<SceneObject> rootRef(&root);
    for (size_t i = begin; i < end && rootRef; ++i) {
        SceneObject* o = objectWalk_[i].Get();
        if (!o || !o->GetTransform().IsChildOf(root.GetTransform())) continue;
        const size_t first = o->SnapshotComponents();
        const size_t last = componentWalk_.size();
        for (size_t k = first; k < last; ++k) {
            Component* c = componentWalk_[k].Get();
            if (!c || !c->created_) continue;
            // No longer created from here, so a call that brings it back to life creates it anew.
            c->created_ = false;
            if (c->type_->calls & kCallDestroy) {
                called = true;
                GuardedCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
        componentWalk_.resize(first);
    }
    objectWalk_.resize(begin);
    return called;
}

void World::TearDown(SceneObject& object) {
    object.destroyPending_ = true;
    const Ref<SceneObject> ref(&object);
    // Calls may activate the object again or move live objects into it; nothing is freed while
    // live or created, so keep going until a pass changes nothing.
    while (ref) {
        if (object.activeInHierarchy_) {
            object.UpdateHierarchyActive(false);
            continue;
        }
        if (!CallDestroys(object)) break;
    }
    if (!ref) return;
    if (object.parent_ || object.scene_) object.DetachFromOwner();  // the returned owner frees it here
}

void World::ProcessDestroys() {
    CurrentScope current(*this);
    // Destroyed calls may destroy more; keep going until nothing is pending.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        if (!pendingComponentDestroys_.empty()) {
            std::vector<Ref<Component>> batch;
            batch.swap(pendingComponentDestroys_);
            for (auto& ref : batch) {
                Component* c = ref.Get();
                if (!c) continue;
                if (c->live_) DisableComponent(*c);
                routines_.StopAllOwnedBy(*c);
                if (c->created_ && (c->type_->calls & kCallDestroy)) GuardedCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
                // Its object may still be active, so the destroyed call could have started one more.
                routines_.StopAllOwnedBy(*c);
                auto& list = c->object_->components_;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
        if (!pendingObjectDestroys_.empty()) {
            std::vector<Ref<SceneObject>> batch;
            batch.swap(pendingObjectDestroys_);
            for (auto& ref : batch)
                if (SceneObject* o = ref.Get()) TearDown(*o);
        }
    }
}

// ---- scenes ----------------------------------------------------------------------------

int World::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (size_t i = 0; i < sceneBuilders_.size(); ++i)
        if (sceneBuilders_[i].first == name) {
            sceneBuilders_[i].second = std::move(builder);
            return static_cast<int>(i);
        }
    sceneBuilders_.emplace_back(name, std::move(builder));
    return static_cast<int>(sceneBuilders_.size()) - 1;
}

bool World::HasScene(const std::string& name) const { return BuildIndexOf(name) >= 0; }

int World::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < sceneBuilders_.size(); ++i)
        if (sceneBuilders_[i].first == name) return static_cast<int>(i);
    return -1;
}

Scene* World::CreateScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, name, buildIndex));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    return scene;
}

Scene* World::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneBuilders_.size())) {
        Log::Error("Scene with build index ", buildIndex, " couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    return LoadScene(sceneBuilders_[static_cast<size_t>(buildIndex)].first, mode);
}

Scene* World::LoadScene(const std::string& name, LoadSceneMode mode) {
    CurrentScope current(*this);
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '", name, "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadScene(*scenes_.back());
        time_.timeSinceSceneLoad = 0;
    }
    scenes_.push_back(std::make_unique<Scene>(*this, name, index));
    Scene* scene = scenes_.back().get();
    // Objects made while the scene is built go into it and stay dormant; their calls run once it is whole.
    Scene* previousActive = activeScene_;
    activeScene_ = scene;
    SceneBuilder builder = sceneBuilders_[static_cast<size_t>(index)].second;
    if (builder) builder(*scene);
    activeScene_ = (mode == LoadSceneMode::Single || !previousActive) ? scene : previousActive;
    scene->loaded_ = true;
    // Over a snapshot: a root's calls may re-parent roots, which would shift the list under an index.
    const size_t begin = objectWalk_.size();
    for (const auto& root : scene->roots_) objectWalk_.emplace_back(root.get());
    const size_t end = objectWalk_.size();
    for (size_t i = begin; i < end; ++i)
        if (SceneObject* root = objectWalk_[i].Get()) root->RefreshActive();
    objectWalk_.resize(begin);
    return scene;
}

void World::UnloadScene(Scene& scene) {
    CurrentScope current(*this);
    // Roots are taken from the back so the list stays valid while they go.
    while (!scene.roots_.empty()) TearDown(*scene.roots_.back());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

bool World::SetActiveScene(Scene& scene) {
    for (const auto& s : scenes_)
        if (s.get() == &scene && s->loaded_) {
            activeScene_ = &scene;
            return true;
        }
    return false;
}

// ---- frame -----------------------------------------------------------------------------

World::HookId World::AddHook(FrameStage stage, int order, std::function<void(float)> hook) {
    HookId id = nextHookId_++;
    Hook h{id, stage, order, std::move(hook)};
    if (runningHooks_ > 0) addedHooks_.push_back(std::move(h));
    else InsertHook(std::move(h));
    return id;
}

void World::InsertHook(Hook h) {
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    hooks_.insert(pos, std::move(h));
}

void World::RemoveHook(HookId id) {
    std::erase_if(addedHooks_, [&](const Hook& h) { return h.id == id; });
    if (runningHooks_ == 0) {
        std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
        return;
    }
    // A hook may remove itself or another while hooks run: it is skipped now and erased after.
    for (Hook& h : hooks_)
        if (h.id == id) {
            h.removed = true;
            removedHooks_ = true;
        }
}

void World::RunHooks(FrameStage stage, float dt) {
    ++runningHooks_;
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].stage == stage && !hooks_[i].removed) hooks_[i].fn(dt);
    if (--runningHooks_ > 0) return;
    if (removedHooks_) {
        std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
        removedHooks_ = false;
    }
    for (Hook& h : addedHooks_) InsertHook(std::move(h));
    addedHooks_.clear();
}

void World::SetApplicationFocus(bool hasFocus) {
    CurrentScope current(*this);
    hasFocus_ = hasFocus;
    phases_[kFocusPhase].ForEach(
        [&](Component& c) { GuardedCall(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); }); });
}

size_t World::UpdateListSize() const { return phases_[kUpdatePhase].Size(); }

void World::Step(float unscaledDeltaTime) {
    if (g_currentWorld != this) SetCurrent(this);
    // 1. Time.
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = std::min(unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceSceneLoad += time_.deltaTime;
    time_.frameCount += 1;
    routines_.frame = time_.frameCount;
    routines_.time = time_.time;

    // 2. Physics steps, as many as the time owes.
    physicsAccumulator_ += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    // A little slack keeps float rounding from dropping a step that is exactly due.
    while (step > 0 && physicsAccumulator_ >= step - 1e-6f) {
        physicsAccumulator_ -= step;
        time_.inPhysicsStep = true;
        FlushFirstFrames();
        phases_[kPhysicsPhase].ForEach([](Component& c) { GuardedCall(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
        RunHooks(FrameStage::PhysicsSimulate, step);
        time_.inPhysicsStep = false;
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;

    // 3. Touches.
    RunHooks(FrameStage::Touches, time_.deltaTime);

    // 4. Frame updates.
    FlushFirstFrames();
    phases_[kUpdatePhase].ForEach([](Component& c) { GuardedCall(c, "OnUpdate", [&] { c.OnUpdate(); }); });

    // 5. Routines.
    routines_.ResumeMainPass(time_.frameCount, time_.time);

    // 6. Animators and tweens.
    RunHooks(FrameStage::Animate, time_.deltaTime);

    // 7. Late frame updates.
    FlushFirstFrames();
    phases_[kLatePhase].ForEach([](Component& c) { GuardedCall(c, "OnLateUpdate", [&] { c.OnLateUpdate(); }); });

    // 8. Camera, then drawing.
    RunHooks(FrameStage::Camera, time_.deltaTime);
    RunHooks(FrameStage::Draw, time_.deltaTime);

    // 9. End of frame.
    routines_.ResumeEndOfFramePass(time_.frameCount);
    ProcessDestroys();
    RunHooks(FrameStage::FrameEnd, time_.deltaTime);
}

}  // namespace Orvel
