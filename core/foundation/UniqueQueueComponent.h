#pragma once
#include <type_traits>
#include <vector>

#include "core/foundation/UniqueQueueBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

// A unique queue of components (or transforms) that also switches the items' scene objects on
// and off. Items are checked references: a destroyed item reads as none and is skipped.
template <class T>
class UniqueQueueComponent : public UniqueQueueBase<Ref<T>> {
public:
    // Activates or deactivates the scene object of every candidate. Over a copy of the candidates:
    // the calls this runs may change them, and each one there at the start is switched once.
    void ActivateAll(bool activate) {
        const std::vector<Ref<T>> items = this->data;
        for (const Ref<T>& item : items) SetObjectActive(item, activate);
    }

    Ref<T> FetchAndActivate(bool random = false) {
        Ref<T> item = this->Fetch(random);
        SetObjectActive(item, true);
        return item;
    }

    void RecycleAndDeactivate(const Ref<T>& item) {
        SetObjectActive(item, false);
        this->Recycle(item);
    }

    static SceneObject* ObjectOf(const Ref<T>& item) {
        T* target = item.Get();
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Transform, T>) {
            return &target->Owner();
        } else {
            return &target->GetObject();
        }
    }

private:
    static void SetObjectActive(const Ref<T>& item, bool active) {
        if (SceneObject* object = ObjectOf(item)) object->SetActive(active);
    }
};

}  // namespace Orvel::Core
