/*
 * Moves the chosen members to one shared layer and order on Raise and back to their recorded
 * places on Restore. Recording, raising and restoring share one walk over the members, so they
 * choose between groups and renderers by the same test. OnCreate has to record the places before
 * the first Raise.
 */
#include "core/sprites/SpriteSelectChange.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// Passes layer and order by reference, so f can change them in place. A member destroyed later
// still uses up its index, which keeps the members behind it on their own places.
template <class F>
void SpriteSelectChange::ForEachMember(F&& f) {
    size_t index = 0;
    if (!groups.empty()) {
        for (const auto& g : groups)
            if (SortingGroup* group = g.Get()) f(group->sortingLayerName, group->sortingOrder, index++);
            else ++index;
        return;
    }
    for (const auto& r : renderers)
        if (SpriteRenderer* renderer = r.Get()) f(renderer->sortingLayerName, renderer->sortingOrder, index++);
        else ++index;
}

void SpriteSelectChange::OnCreate() {
    if (autoFillGroups) {
        // Clearing first makes the own group replace the configured ones; if the object has none,
        // the renderers are used.
        groups.clear();
        if (auto* own = GetObject().GetComponent<SortingGroup>()) groups.emplace_back(own);
    }
    if (groups.empty() && renderers.empty())
        if (auto* own = GetObject().GetComponent<SpriteRenderer>()) renderers.emplace_back(own);
    if (layer.empty()) layer = SortingLayers::kDefault;
    startPlaces_.clear();
    ForEachMember([&](const std::string& l, int o, size_t) { startPlaces_.push_back({l, o}); });
    if (!startPlaces_.empty()) {
        startLayer_ = startPlaces_.front().layer;
        startOrder_ = startPlaces_.front().order;
    }
}

void SpriteSelectChange::Raise() {
    ForEachMember([&](std::string& l, int& o, size_t) {
        l = layer;
        o = order;
    });
}

// Each member goes back to its own place: one shared place would flatten the order of the
// parts of a figure.
void SpriteSelectChange::Restore() {
    ForEachMember([&](std::string& l, int& o, size_t index) {
        // An index past the recorded places has nothing to go back to, so that member is left as
        // it is.
        if (index >= startPlaces_.size()) return;
        l = startPlaces_[index].layer;
        o = startPlaces_[index].order;
    });
}

ORVEL_REGISTER_COMPONENT(SpriteSelectChange) {
    type.Field("autoFillGroups", &SpriteSelectChange::autoFillGroups)
        .Field("groups", &SpriteSelectChange::groups)
        .Field("renderers", &SpriteSelectChange::renderers)
        .Field("layer", &SpriteSelectChange::layer)
        .Field("order", &SpriteSelectChange::order)
        .Operation("Raise", &SpriteSelectChange::Raise)
        .Operation("Restore", &SpriteSelectChange::Restore);
}

}  // namespace Orvel::Core
