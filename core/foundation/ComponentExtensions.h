#pragma once
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {

class ComponentExtensions {
public:
    // Destroys the first component of type T on the object and returns true; false if there is none.
    // The engine removes components at the end of the frame; with immediate the component is also
    // disabled and hidden from look-ups at once, so it takes no further part in this frame.
    template <class T>
    static bool RemoveComponent(SceneObject& object, bool immediate = false) {
        T* component = object.GetComponent<T>();
        if (!component) return false;
        if (immediate) object.GetWorld()->DestroyImmediate(*component);
        else object.GetWorld()->Destroy(*component);
        return true;
    }
};

}  // namespace Orvel::Core
