#pragma once
#include <cstdint>
#include <string>

#include "platform/routines/Routine.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class SceneObject;
class Transform;
class World;

// Base of every behaviour attached to a scene object. The engine calls the On* members at
// fixed moments of the frame; a type is visited in a phase only if it overrides that call.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    const ComponentTypeInfo& Type() const { return *type_; }
    const std::string& TypeName() const { return type_->name; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created, and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    // Removed (world.Destroy) and gone at the end of the frame.
    bool IsDestroyPending() const { return removing_; }
    // Removed at once (world.DestroyImmediate): look-ups by type no longer find it.
    bool IsHidden() const { return hidden_; }

    // Runs the body at once up to its first wait. Refused (logged, empty handle) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Component calls. Collider and Collision come from the physics layer.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnApplicationFocus(bool hasFocus) {}

private:
    friend class SceneObject;
    friend class World;
    friend class PhaseList;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    const ComponentTypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled calls delivered and in the phase lists
    bool removing_ = false;
    bool hidden_ = false;
    int routineCount_ = 0;
    // Position in each phase list (-1: not listed).
    int32_t phaseIndex_[4] = {-1, -1, -1, -1};
};

}  // namespace Orvel
