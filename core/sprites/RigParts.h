#pragma once
// The parts of a rig a switcher manages: every sprite resolver below its object, inactive ones
// included, in hierarchy order, with whether each part's object was active in itself. Taking
// them makes every part's object active: from then on a switcher shows and hides a part only
// through its renderer.
#include <vector>

#include "platform/render/SpriteResolver.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

struct RigParts {
    std::vector<Ref<SpriteResolver>> resolvers;
    std::vector<bool> wasActive;

    static RigParts TakeAndActivate(SceneObject& root) {
        std::vector<SpriteResolver*> found;
        root.GetComponentsInChildren<SpriteResolver>(found, true);
        RigParts parts;
        parts.resolvers.assign(found.begin(), found.end());
        parts.wasActive.reserve(found.size());
        for (SpriteResolver* r : found) parts.wasActive.push_back(r->GetObject().ActiveSelf());
        // Switching on may run calls that remove parts: the checked references tell.
        for (const auto& r : parts.resolvers)
            if (SpriteResolver* resolver = r.Get()) resolver->GetObject().SetActive(true);
        return parts;
    }
};

}  // namespace Orvel::Core
