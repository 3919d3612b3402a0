#pragma once
#include <vector>

#include "core/foundation/UniqueQueueBase.h"
#include "core/input/InputBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/Asset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// A dispenser: a touch makes a fresh copy of a template under the finger and hands the touch to
// it, so the child drags the new item away in the same touch. With limited clones the visuals
// count down, and the last clone removes the dispenser (or its whole object).
class ContentCloner : public InputBehaviour {
public:
    int maxClones = -1;  // -1: unlimited
    bool destroyGoOnEmpty = false;
    std::vector<Ref<SceneObject>> visuals;
    bool parentToRoot = true;
    Ref<SceneObject> sourceObject;
    std::vector<Ref<SceneObject>> sourceObjects;  // used when sourceObject is not set
    Asset<AudioClip> audioClip;

    // The clone made by the last touch, while it lives.
    SceneObject* LastClone() const { return lastClone_.Get(); }

    void OnFirstFrame() override;
    void OnTouchDown() override;
    void OnTouchUp() override {}

private:
    SceneObject* NextTemplate();
    void Reduce();

    UniqueQueueBase<int> indices_;
    Ref<SceneObject> lastClone_;
};

}  // namespace Orvel::Core
