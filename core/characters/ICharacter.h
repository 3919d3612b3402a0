#pragma once
#include "platform/math/Vec3.h"

namespace Orvel {
class SceneObject;
class Transform;
class Collider;
}  // namespace Orvel

namespace Orvel::Core {

// What toys, seats and sounds need of a figure without knowing the figure itself.
class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual SceneObject& GetSceneObject() const = 0;
    virtual Transform& GetTransform() const = 0;
    virtual Collider* GetCollider() const = 0;
    // Centre of the collider's world bounds.
    virtual Vec3 GetCenter() const = 0;
};

}  // namespace Orvel::Core
