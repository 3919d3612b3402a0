/*
 * Keeps a drop target's listeners as checked references and tells them of a drop from a copy of
 * the list, so the list may change during the calls.
 */
#include "core/items/DropListeners.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

bool DropListeners::Register(IDropListener& listener) {
    Ref<IDropListener> ref(&listener);
    if (!ref) {
        Log::Error("A drop listener must be a component to be registered");
        return false;
    }
    // Listeners destroyed without unregistering are forgotten here rather than on every drop.
    std::erase_if(listeners_, [](const Ref<IDropListener>& l) { return !l; });
    // Duplicates are kept: a listener registered twice is told twice, and each Unregister removes
    // one entry.
    listeners_.push_back(ref);
    return true;
}

void DropListeners::Unregister(IDropListener& listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Ref<IDropListener>& l) { return l.Get() == &listener; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void DropListeners::Notify(SceneObject& go) {
    std::vector<Ref<IDropListener>> own;
    // A listener may cause another drop on this target. That inner call needs its own vector,
    // since refilling snapshot_ would invalidate the outer loop.
    std::vector<Ref<IDropListener>>& walk = notifying_ == 0 ? snapshot_ : own;
    walk.assign(listeners_.begin(), listeners_.end());
    ++notifying_;
    // The destructor lowers the count even when a listener throws.
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{notifying_};
    for (const Ref<IDropListener>& ref : walk)
        if (IDropListener* l = ref.Get()) l->OnDrop(go);
}

size_t DropListeners::Count() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const Ref<IDropListener>& l) { return static_cast<bool>(l); }));
}

}  // namespace Orvel::Core
