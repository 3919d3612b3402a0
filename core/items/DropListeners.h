#pragma once
// The listeners of one drop target, in registration order. Telling them walks a snapshot of
// checked references, so a listener that registers, unregisters or is destroyed meanwhile
// changes neither who is told this time nor how often.
#include <cstddef>
#include <vector>

#include "core/items/IDropTarget.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class DropListeners {
public:
    DropListeners() { listeners_.reserve(2); }

    // False (and an error in the log) for a listener that is not a component.
    bool Register(IDropListener& listener);
    void Unregister(IDropListener& listener);
    void Notify(SceneObject& go);
    // Registrations whose listener still exists.
    size_t Count() const;

private:
    std::vector<Ref<IDropListener>> listeners_;
    std::vector<Ref<IDropListener>> snapshot_;  // reused by the outermost Notify
    int notifying_ = 0;
};

}  // namespace Orvel::Core
