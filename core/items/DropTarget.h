#pragma once
// Base of every target of drop kind T: a component that decides alone whether it takes a released
// object (HandleDrop, asked only by the drop manager), is told when a held object leaves it, and
// completes a hand-over with OnDrop, which tells the object and then the target's listeners.
//
// disableDropable hides the target from the drop search. Whether the component itself is enabled
// does not matter to the search: a switched-off target on an active object still takes drops.
#include <memory>

#include "core/characters/CharacterLinks.h"
#include "core/items/DropData.h"
#include "core/items/DropListeners.h"
#include "core/items/IDropTarget.h"
#include "core/items/IDropable.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

template <class T>
class DropTarget : public Component, public IDropTarget, public ICharacterDropTarget {
public:
    using Kind = T;

    bool disableDropable() const override { return disableDropable_; }
    void SetDisableDropable(bool disabled) override { disableDropable_ = disabled; }
    // A figure switches its targets off while a toy holds it.
    void SetDropDisabled(bool disabled) override { SetDisableDropable(disabled); }

    void RegisterListener(IDropListener& listener) override {
        if (!listeners_) listeners_ = std::make_unique<DropListeners>();
        listeners_->Register(listener);
    }
    void UnregisterListener(IDropListener& listener) override {
        if (listeners_) listeners_->Unregister(listener);
    }
    size_t ListenerCount() const { return listeners_ ? listeners_->Count() : 0; }

    // The target's decision: true when it took the object.
    virtual bool HandleDrop(SceneObject& go, IDropable<T>& dropable) = 0;
    // Told by the object when it leaves this target.
    virtual void HandleDropRemoved(SceneObject& go, IDropable<T>& dropable) {}

protected:
    // The hand-over is complete: the object is told first, then every listener.
    void OnDrop(SceneObject& go, IDropable<T>& dropable, const DropData& data) {
        dropable.DroppedInTarget(*this, data);
        if (listeners_) listeners_->Notify(go);
    }

private:
    bool disableDropable_ = false;
    std::unique_ptr<DropListeners> listeners_;  // made at the first registration
};

// The scene fields every target has; a target type's registration calls this first.
template <class T, class D>
void RegisterDropTargetFields(ComponentDefinition<D>& type) {
    static_assert(std::is_base_of_v<DropTarget<T>, D>);
    type.Field("disableDropable", &DropTarget<T>::disableDropable, &DropTarget<T>::SetDisableDropable);
}

}  // namespace Orvel::Core
