#include "core/sprites/SpriteMaskAuto.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void SpriteMaskAuto::OnCreate() {
    nodeObjects_.assign(monitorNodes.size(), {});
    for (auto& list : nodeObjects_) list.reserve(1);
}

void SpriteMaskAuto::OnLateUpdate() {
    if (nodeObjects_.size() != monitorNodes.size()) OnCreate();
    for (size_t i = 0; i < monitorNodes.size(); ++i)
        if (Transform* node = monitorNodes[i].Get()) Refresh(node->Owner(), nodeObjects_[i]);
}

// The children are compared one by one, not counted: a child swapped for another in one frame
// keeps the count but must change masks all the same. Unchanged (the usual frame) costs one pass
// over the node's children and allocates nothing.
void SpriteMaskAuto::Refresh(SceneObject& node, std::vector<Ref<Transform>>& remembered) {
    const auto& children = node.Children();
    bool same = children.size() == remembered.size();
    for (size_t k = 0; same && k < children.size(); ++k) same = remembered[k].Get() == &children[k]->GetTransform();
    if (same) return;

    // Gone: destroyed, or no longer a child.
    for (size_t k = remembered.size(); k-- > 0;) {
        Transform* t = remembered[k].Get();
        if (t && t->Owner().Parent() == &node) continue;
        if (t) SetInteraction(t->Owner(), SpriteMaskInteraction::None);
        remembered.erase(remembered.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // Arrived. Snapshot first: nothing here re-parents, but the walk must not depend on it.
    const size_t known = remembered.size();
    for (size_t k = 0; k < children.size(); ++k) {
        Transform& t = children[k]->GetTransform();
        const bool isKnown = std::any_of(remembered.begin(), remembered.begin() + static_cast<std::ptrdiff_t>(known),
                                         [&t](const Ref<Transform>& r) { return r.Get() == &t; });
        if (isKnown) continue;
        SetInteraction(t.Owner(), SpriteMaskInteraction::VisibleInsideMask);
        remembered.emplace_back(&t);
    }
    // Keep the children's order so the next unchanged frame takes the quick path.
    std::sort(remembered.begin(), remembered.end(), [&children](const Ref<Transform>& a, const Ref<Transform>& b) {
        auto index = [&children](const Transform* t) {
            for (size_t k = 0; k < children.size(); ++k)
                if (&children[k]->GetTransform() == t) return k;
            return children.size();
        };
        return index(a.Get()) < index(b.Get());
    });
}

void SpriteMaskAuto::SetInteraction(SceneObject& object, SpriteMaskInteraction interaction) {
    scratch_.clear();
    object.GetComponentsInChildren<SpriteRenderer>(scratch_, false);
    for (SpriteRenderer* r : scratch_) r->maskInteraction = interaction;
    scratch_.clear();
}

ORVEL_REGISTER_COMPONENT(SpriteMaskAuto) { type.Field("monitorNodes", &SpriteMaskAuto::monitorNodes); }

}  // namespace Orvel::Core
