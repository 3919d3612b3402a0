#pragma once
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class PhysicsObject;

// A belt: physics objects that come to lie in its trigger area queue up, and once a third has
// arrived behind them the oldest is pushed along x, as if the ones behind pushed it. An object
// that leaves the area is let go with an optional push. A finger that holds an object wins
// over the belt.
class PhysicsConveyor : public Component {
public:
    // Objects waiting before one starts to move.
    static constexpr size_t kStartCount = 3;

    float speed = 1;  // world units per second along +x (negative: along -x)
    Vec2 exitPush{};
    Ref<Collider> collider;  // the own collider when not set

    const std::vector<Ref<PhysicsObject>>& objects() const { return objects_; }
    const std::vector<Ref<PhysicsObject>>& movingObjects() const { return movingObjects_; }
    bool IsWaiting(const PhysicsObject& object) const;
    bool IsMoving(const PhysicsObject& object) const;

    void OnCreate() override;
    // Lets go of the objects it carries; they wait on the belt until it runs again.
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // Removes the first object of the list that has left the belt's bounds; true if one did.
    bool RemoveFirstLeft(std::vector<Ref<PhysicsObject>>& list);
    void Leave(PhysicsObject& object);
    void Carry(PhysicsObject& object, float dt);

    std::vector<Ref<PhysicsObject>> objects_;
    std::vector<Ref<PhysicsObject>> movingObjects_;
};

}  // namespace Orvel::Core
