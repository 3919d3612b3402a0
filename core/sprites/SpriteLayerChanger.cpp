/*
 * Records the renderers' sorting layers at creation, then switches them between one shared layer
 * and those records, matched by index.
 */
#include "core/sprites/SpriteLayerChanger.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void SpriteLayerChanger::OnCreate() {
    startLayerIds_.clear();
    startLayerIds_.reserve(renderers.size());
    // A missing renderer still gets an entry, so that the same index means the same renderer in
    // both lists.
    for (const auto& r : renderers) startLayerIds_.push_back(r ? r->sortingLayerName : std::string());
}

void SpriteLayerChanger::ChangeState(bool isOn) {
    if (isOn) {
        SpriteRenderer* first = renderers.empty() ? nullptr : renderers.front().Get();
        // The first renderer is required: without it none of the others is moved.
        if (!first) return;
        first->sortingLayerName = layerName;
        for (const auto& r : renderers)
            if (SpriteRenderer* renderer = r.Get()) renderer->sortingLayerName = first->sortingLayerName;
        return;
    }
    // The second bound leaves out renderers added after creation, which have no recorded layer.
    for (size_t i = 0; i < renderers.size() && i < startLayerIds_.size(); ++i)
        if (SpriteRenderer* renderer = renderers[i].Get()) renderer->sortingLayerName = startLayerIds_[i];
}

ORVEL_REGISTER_COMPONENT(SpriteLayerChanger) {
    type.Field("renderers", &SpriteLayerChanger::renderers)
        .Field("layerName", &SpriteLayerChanger::layerName)
        .Operation("ChangeState", &SpriteLayerChanger::ChangeState);
}

}  // namespace Orvel::Core
