#pragma once
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "core/foundation/Queues.h"
#include "core/foundation/UniqueQueueComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// A random bag of components (or transforms) whose scene objects serve as templates: they are
// switched off at construction, and a draw switches the drawn one (or a copy of it) on.
template <class T>
class RandomBagMono {
public:
    // Makes a copy of an element's scene object and returns the copy's component.
    using Instantiate = std::function<T*(T& original)>;

    RandomBagMono() = default;
    RandomBagMono(std::vector<Ref<T>> elements, Instantiate instantiate = {})
        : objects(std::move(elements)), instantiate_(std::move(instantiate)) {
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
    Instantiate instantiate_;
};

}  // namespace Orvel::Core
