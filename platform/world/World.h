#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/routines/RoutineScheduler.h"
#include "platform/services/Services.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/world/PhaseList.h"

namespace Orvel {

// Engine parts outside the scene graph (physics, input, audio, drawing) that live as long as the
// world: services made with the world they serve.
class WorldModule : public Service {};

// The stages of a frame at which engine modules hook in, in frame order.
enum class FrameStage {
    PhysicsSimulate,  // once per physics step, after the components' physics-step calls
    Touches,          // the platform's touch list for this frame is read
    Animate,          // animators and tweens advance
    Camera,           // the camera rig follows its target
    Draw,
    FrameEnd,         // after end-of-frame routines and deferred destroys
};

enum class LoadSceneMode { Single, Additive };

// Builds a scene's content when it is loaded.
using SceneBuilder = std::function<void(Scene&)>;

// Owns the scenes and runs the frame.
class World : public SceneHost {
public:
    World();
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world components and modules run in (the latest one made, unless set). Every call the
    // world makes into its components runs with it current, so the static calls of the play logic
    // reach this world's services even while another world exists.
    static World* Current();
    static void SetCurrent(World* world);

    // Makes a world current for a scope and puts the previous one back after.
    class CurrentScope {
    public:
        explicit CurrentScope(World& world) : previous_(Current()) {
            if (previous_ != &world) SetCurrent(&world);
        }
        ~CurrentScope() {
            if (Current() != previous_) SetCurrent(previous_);
        }
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        World* previous_;
    };

    // This world's services (registries reached through static calls, and the modules).
    Services& GetServices() { return services_; }

    // One frame of the given length in unscaled seconds.
    void Step(float unscaledDeltaTime);

    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }

    // Scenes by name and build index (the order of registration).
    int RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    int BuildIndexOf(const std::string& name) const;
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* ActiveScene() const override { return activeScene_; }
    bool SetActiveScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }

    // A new active object at the root of the active scene, or under a parent.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) override;
    // An object outside every scene, inactive in the hierarchy until attached; for loaders
    // that build a whole subtree before any component call runs.
    std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // Puts a detached subtree under a parent (or at the root of the active scene) and activates it.
    SceneObject& Attach(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr, Scene* scene = nullptr);

    // Deferred to the end of the frame; takes the children with it. A second call is harmless.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // The component is disabled and hidden from look-ups by type at once; its destroyed call
    // and its freeing come at the end of the frame, as with Destroy.
    void DestroyImmediate(Component& component);

    // Window focus changes reach every live component that overrides the call.
    void SetApplicationFocus(bool hasFocus);
    bool HasApplicationFocus() const { return hasFocus_; }

    using HookId = int;
    HookId AddHook(FrameStage stage, int order, std::function<void(float dt)> hook);
    void RemoveHook(HookId id);

    template <class M>
    M& GetModule() {
        return services_.GetOr<M>([this] {
            // A module that reads the static calls while it is made reads this world.
            CurrentScope current(*this);
            return std::make_unique<M>(*this);
        });
    }
    template <class M>
    M* FindModule() const {
        return services_.Find<M>();
    }

    // Number of components in a per-frame phase (for tests and benchmarks).
    size_t UpdateListSize() const;

private:
    struct Hook {
        HookId id;
        FrameStage stage;
        int order;
        std::function<void(float)> fn;
        bool removed = false;
    };
    enum Phase { kPhysicsPhase = 0, kUpdatePhase = 1, kLatePhase = 2, kFocusPhase = 3 };

    void RunHooks(FrameStage stage, float dt);
    void FlushFirstFrames();
    void ProcessDestroys();
    void InsertHook(Hook hook);
    void TearDown(SceneObject& object);
    // The destroyed calls of the subtree's created components; whether any call ran.
    bool CallDestroys(SceneObject& root);
    Scene* CreateScene(const std::string& name, int buildIndex);

    // What the scene objects ask of their world.
    World& HostWorld() override { return *this; }
    void CreateComponent(Component& c) override;
    void EnableComponent(Component& c) override;
    void DisableComponent(Component& c) override;
    RoutineHandle StartRoutine(Component& owner, Routine routine) override;
    void StopRoutine(RoutineHandle handle) override;
    void StopRoutinesOf(const Component& owner) override;


    // First, so that it is made before every member that uses it and goes after them.
    Services services_;
    TimeState& time_ = services_.Get<TimeState>();
    RoutineScheduler routines_;
    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    PhaseList phases_[4] = {PhaseList(0), PhaseList(1), PhaseList(2), PhaseList(3)};
    std::vector<Ref<Component>> pendingFirstFrame_;
    std::vector<Ref<SceneObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<Hook> hooks_;
    // Hooks added while hooks run join after the run, so the list never moves under a running one.
    std::vector<Hook> addedHooks_;
    int runningHooks_ = 0;
    bool removedHooks_ = false;
    HookId nextHookId_ = 1;
    float physicsAccumulator_ = 0;
    bool hasFocus_ = true;
    bool tearingDown_ = false;
};

}  // namespace Orvel
