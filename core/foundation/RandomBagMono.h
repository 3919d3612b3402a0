#pragma once
#include <functional>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/foundation/Queues.h"
#include "core/foundation/UniqueQueueComponent.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// A random bag of components (or transforms) whose scene objects serve as templates: they are
// switched off at construction, and a draw switches the drawn one (or a copy of it) on.
template <class T>
class RandomBagMono {
public:
    // Makes a copy of an element's scene object and returns the copy's component. Without one,
    // the engine copies the element's object with its subtree.
    using Instantiate = std::function<T*(T& original)>;

    RandomBagMono() = default;
    RandomBagMono(std::vector<Ref<T>> elements, Instantiate instantiate = {})
        : objects(std::move(elements)), instantiate_(instantiate ? std::move(instantiate) : Instantiate(&EngineCopy)) {
        std::vector<int> all(objects.size());
        std::iota(all.begin(), all.end(), 0);
        indicies.SetupFrom(all);
        for (const Ref<T>& element : objects)
            if (SceneObject* object = UniqueQueueComponent<T>::ObjectOf(element)) object->SetActive(false);
    }

    // The drawn element, or with instanciate a new copy of it; its scene object is activated.
    // None when the bag is empty, the element was destroyed, or it cannot be copied.
    Ref<T> Fetch(bool instanciate = true) {
        const int index = indicies.Fetch(true);
        if (index < 0 || index >= static_cast<int>(objects.size())) return {};
        Ref<T> result = objects[static_cast<size_t>(index)];
        if (!result) return {};
        if (instanciate) {
            if (!instantiate_) {
                Log::Error("RandomBagMono cannot copy its elements: no instantiate function was given");
                return {};
            }
            result = Ref<T>(instantiate_(*result.Get()));
        }
        if (SceneObject* object = UniqueQueueComponent<T>::ObjectOf(result)) object->SetActive(true);
        return result;
    }

    std::vector<Ref<T>> objects;
    QueueInt indicies;

private:
    // At the root of the active scene, as an inactive template copies inactive; Fetch switches it on.
    static T* EngineCopy(T& original) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            return &Orvel::detail::InstantiateWith(original.Owner(), nullptr, nullptr, nullptr, nullptr)
                        .root->GetTransform();
        } else {
            // Null when the component type is not copied (the engine says so).
            return dynamic_cast<T*>(
                Orvel::detail::InstantiateWith(original.GetObject(), nullptr, nullptr, nullptr, &original).component);
        }
    }

    Instantiate instantiate_;
};

}  // namespace Orvel::Core
