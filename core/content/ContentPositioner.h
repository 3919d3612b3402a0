#pragma once
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

class PhysicsObject;

// A snap spot: an object let go over it is put to rest on the target point. The restriction
// list, when not empty, names the only objects it takes.
class ContentPositioner : public Component {
public:
    Ref<Transform> target;
    std::vector<Ref<PhysicsObject>> restrictTo;

    bool Allows(const PhysicsObject& object) const;

    void OnUpdate() override;

private:
    Routine PlaceRoutine(Ref<PhysicsObject> object);
};

}  // namespace Orvel::Core
