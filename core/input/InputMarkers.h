#pragma once
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// Markers the hit choice and others look for; they have no fields and do nothing themselves.

// On the object a hit reports (the collider's body's object, or the collider's own): the hit is
// dropped, neither the main hit nor among the hit objects.
class InputIgnoreTarget final : public Component {};

// On a collider's object: it wins the main hit over colliders without the marker.
class InputPriorityTarget final : public Component {};

// On a collider's object: it can be the main hit only when it is the only hit under the finger.
class InputSingleOnly final : public Component {};

// On a touchable object: a touch that begins on it alone may drag the view.
class InputStaticTarget final : public Component {};

// Whether the object carries the marker. Markers are final, so the exact type decides: one
// pointer comparison per component instead of a cast (the hit choice asks this for every hit).
template <class Marker>
bool HasMarker(const SceneObject& object) {
    static_assert(std::is_final_v<Marker>, "markers are found by their exact type");
    const ComponentTypeInfo* type = &ComponentTypeInfo::Of<Marker>();
    for (const auto& c : object.Components())
        if (&c->Type() == type && !c->IsHidden()) return true;
    return false;
}

}  // namespace Orvel::Core
