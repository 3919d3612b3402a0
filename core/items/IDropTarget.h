#pragma once
// The face of every drop target for parts that do not know its drop kind, and the listener it
// tells after it has taken something.
namespace Orvel {
class SceneObject;
}

namespace Orvel::Core {

class IDropListener {
public:
    virtual ~IDropListener() = default;
    // go: the scene object the target took.
    virtual void OnDrop(SceneObject& go) = 0;
};

class IDropTarget {
public:
    virtual ~IDropTarget() = default;
    virtual bool disableDropable() const = 0;
    virtual void SetDisableDropable(bool disabled) = 0;
    // A listener must be a component (it is kept as a checked reference). Registered twice, it is
    // told twice.
    virtual void RegisterListener(IDropListener& listener) = 0;
    // Removes its first registration; nothing when it has none.
    virtual void UnregisterListener(IDropListener& listener) = 0;
};

}  // namespace Orvel::Core
