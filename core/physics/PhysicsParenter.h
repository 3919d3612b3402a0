#pragma once
#include <functional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

class PhysicsObject;

// A trigger area over a surface: a physics object that enters it and comes to rest on the
// surface, let go by the finger, becomes a child of the surface, so it travels with it (a tray,
// a cart, a shelf that moves).
class PhysicsParenter : public Component {
public:
    // Tells whether a physics object is one of the figures. The figures install it in the running
    // world; until then no object of that world counts as a figure.
    using CharacterCheck = std::function<bool(const PhysicsObject&)>;

    Ref<Collider> parent;
    bool waitWhileRemoteControlled = true;
    Ref<SceneObject> allowRemoteControlledBy;
    bool resetToRootOnLeave = false;
    bool ignoreCharacters = true;

    static void SetCharacterCheck(CharacterCheck check);
    static bool IsCharacter(const PhysicsObject& object);

    // Objects whose parenting is still pending.
    size_t PendingCount() const;
    bool IsPending(const PhysicsObject& object) const;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    struct Pending {
        Ref<PhysicsObject> object;
        RoutineHandle routine;
    };

    Routine ParentRoutine(Ref<PhysicsObject> object);
    bool MustWait(const PhysicsObject& object) const;
    Pending* Find(const PhysicsObject& object);
    void Forget(const PhysicsObject* object);

    std::vector<Pending> routines_;
};

}  // namespace Orvel::Core
