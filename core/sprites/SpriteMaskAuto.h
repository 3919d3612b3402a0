#pragma once
// Clips whatever is put into a masked container (a pot, a pocket) by the container's mask: a
// child that arrives under a monitored node is drawn only inside the mask, and drawn normally
// again once it has left.
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

class SpriteMaskAuto : public Component {
public:
    std::vector<Ref<Transform>> monitorNodes;

    void OnCreate() override;
    void OnLateUpdate() override;

    // The children each node had when last looked at.
    const std::vector<std::vector<Ref<Transform>>>& NodeObjects() const { return nodeObjects_; }

private:
    void Refresh(SceneObject& node, std::vector<Ref<Transform>>& remembered);
    void SetInteraction(SceneObject& object, SpriteMaskInteraction interaction);

    std::vector<std::vector<Ref<Transform>>> nodeObjects_;
    std::vector<SpriteRenderer*> scratch_;  // within one call only
};

}  // namespace Orvel::Core
