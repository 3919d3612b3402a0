#pragma once
// What scene objects need from the world that runs them. The scene module owns this interface and
// the world implements it, so scene code never includes the world.
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class Component;
class Scene;
class SceneObject;
class World;

class SceneHost {
public:
    virtual World& HostWorld() = 0;
    virtual Scene* ActiveScene() const = 0;
    virtual SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) = 0;

protected:
    SceneHost() = default;
    ~SceneHost() = default;

private:
    friend class SceneObject;
    friend class Component;

    // Component life: the creation, enabled and disabled calls and the per-frame phase lists.
    virtual void CreateComponent(Component& c) = 0;
    virtual void EnableComponent(Component& c) = 0;
    virtual void DisableComponent(Component& c) = 0;

    virtual RoutineHandle StartRoutine(Component& owner, Routine routine) = 0;
    virtual void StopRoutine(RoutineHandle handle) = 0;
    virtual void StopRoutinesOf(const Component& owner) = 0;

protected:
    // Reused lists for walks that run calls (activation, destroy): each walk works on a snapshot
    // at the end and takes it off when done, so nested walks stack and steady frames allocate nothing.
    std::vector<Ref<SceneObject>> objectWalk_;
    std::vector<Ref<Component>> componentWalk_;
};

}  // namespace Orvel
