#pragma once
#include <cstddef>
#include <map>
#include <vector>

namespace Orvel {

class Component;

// The live components that override one per-frame call, grouped by execution order.
// Removal during a pass leaves a hole that is closed after the pass, so the pass never
// skips or repeats a component and steady frames allocate nothing. Components listed during a
// pass wait for the next one, except one taken out and put back during the same pass: it goes
// back into its own hole, so a call that disables and enables another does not make it miss
// (or repeat) this pass.
class PhaseList {
public:
    explicit PhaseList(int phase) : phase_(phase) {}

    void Add(Component& c);
    void Remove(Component& c);
    size_t Size() const;

    template <class F>
    void ForEach(F&& f);

private:
    void Compact();
    int phase_;
    int iterating_ = 0;
    bool dirty_ = false;
    // Holes and entries over all buckets: holes are closed once they are half the list, so that
    // removing many components (a scene unloading) costs each removal O(1), not a sweep.
    size_t holes_ = 0;
    size_t entries_ = 0;
    std::map<int, std::vector<Component*>> buckets_;
    // Holes left during the running pass, by whom; only compared, never followed.
    struct Vacated {
        const Component* component;
        int order;
        size_t index;
    };
    std::vector<Vacated> vacated_;
};

}  // namespace Orvel

#include "platform/scene/Component.h"

namespace Orvel {

template <class F>
void PhaseList::ForEach(F&& f) {
    ++iterating_;
    for (auto& [order, items] : buckets_) {
        // Components listed during the pass wait for the next one.
        size_t count = items.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = items[i];
            if (c && c->started_) f(*c);
        }
    }
    if (--iterating_ > 0) return;
    vacated_.clear();
    if (dirty_) Compact();
}

}  // namespace Orvel
