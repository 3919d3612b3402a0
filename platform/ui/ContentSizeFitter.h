#pragma once
#include "platform/scene/Component.h"

namespace Orvel {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its RectTransform to the text on the same object: when enabled, when Apply() is called
// (at once, for code that lays out right after changing a text) and before every UI frame.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
    void OnEnable() override { Apply(); }
};

}  // namespace Orvel
