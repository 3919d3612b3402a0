/*
 * Keeps arrays of component pointers, one per execution order, whose slots stay put while a pass
 * walks them. Each component stores its slot for this phase in phaseIndex_, negative when
 * unlisted, so Remove needs no search. Remove only nulls the slot; Compact later closes the gaps.
 */
#include "platform/world/PhaseList.h"

#include <algorithm>

namespace Orvel {

void PhaseList::Add(Component& c) {
    if (c.phaseIndex_[phase_] >= 0) return;
    const int order = c.Type().executionOrder;
    auto& items = buckets_[order];
    // Empty outside a pass, so the component is then simply appended.
    for (size_t k = 0; k < vacated_.size(); ++k) {
        const Vacated v = vacated_[k];
        if (v.component != &c || v.order != order || items[v.index]) continue;
        items[v.index] = &c;
        c.phaseIndex_[phase_] = static_cast<int32_t>(v.index);
        // The hole was still counted in entries_, so only holes_ changes.
        --holes_;
        vacated_[k] = vacated_.back();
        vacated_.pop_back();
        return;
    }
    c.phaseIndex_[phase_] = static_cast<int32_t>(items.size());
    items.push_back(&c);
    ++entries_;
}

void PhaseList::Remove(Component& c) {
    int32_t index = c.phaseIndex_[phase_];
    if (index < 0) return;
    const int order = c.Type().executionOrder;
    auto& items = buckets_[order];
    items[static_cast<size_t>(index)] = nullptr;
    if (iterating_ > 0) vacated_.push_back({&c, order, static_cast<size_t>(index)});
    c.phaseIndex_[phase_] = -1;
    dirty_ = true;
    ++holes_;
    // With 10 entries the fifth removal compacts. During a pass ForEach does it afterwards, as
    // slots must not shift under the walk.
    if (iterating_ == 0 && holes_ * 2 >= entries_) Compact();
}

size_t PhaseList::Size() const {
    size_t n = 0;
    for (const auto& [order, items] : buckets_)
        n += static_cast<size_t>(std::count_if(items.begin(), items.end(), [](Component* c) { return c != nullptr; }));
    return n;
}

void PhaseList::Compact() {
    dirty_ = false;
    entries_ -= holes_;
    holes_ = 0;
    for (auto& [order, items] : buckets_) {
        size_t out = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            Component* c = items[i];
            if (!c) continue;
            // Without the new index a later Remove would null another component's slot.
            c->phaseIndex_[phase_] = static_cast<int32_t>(out);
            items[out++] = c;
        }
        items.resize(out);
    }
}

}  // namespace Orvel
