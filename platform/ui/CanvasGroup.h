#pragma once
#include "platform/scene/Component.h"

namespace Orvel {

// Fades and switches a UI subtree: alpha multiplies everything below; without `interactable`
// buttons and links below do nothing; without `blocksRaycasts` touches pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace Orvel
