#pragma once
#include <numeric>
#include <utility>
#include <vector>

#include "core/foundation/EmptyValue.h"
#include "core/foundation/Queues.h"

namespace Orvel::Core {

// Draws the elements of an array without repetition, through a unique queue of their indices.
template <class T>
class RandomBag {
public:
    RandomBag() = default;
    explicit RandomBag(std::vector<T> elements) : objects(std::move(elements)) {
        std::vector<int> all(objects.size());
        std::iota(all.begin(), all.end(), 0);
        indicies.SetupFrom(all);
    }

    // An empty bag gives the element type's empty value.
    T Fetch() {
        const int index = indicies.Fetch(true);
        if (index < 0 || index >= static_cast<int>(objects.size())) return EmptyValue<T>();
        return objects[static_cast<size_t>(index)];
    }

    std::vector<T> objects;
    QueueInt indicies;
};

}  // namespace Orvel::Core
