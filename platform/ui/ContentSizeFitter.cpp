/*
 * Fits a RectTransform to its label's preferred size by writing sizeDelta, on the axes set to
 * PreferredSize.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFields.h"

namespace Orvel {

void ContentSizeFitter::Apply() {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    TextLabel* label = GetObject().GetComponent<TextLabel>();
    if (!rect || !label) return;
    UiRect parent = rect->ParentRect();
    // sizeDelta is the size beyond the anchors' span, so the span is subtracted: a 300 wide text
    // with anchors 0 to 1 in an 800 wide parent gets -500.
    if (horizontalFit == FitMode::PreferredSize) {
        // Without wrapping the preferred width does not depend on the current width.
        rect->sizeDelta.x = label->PreferredWidth() - parent.width * (rect->anchorMax.x - rect->anchorMin.x);
    }
    // Height comes after width, because a wrapped label's height depends on the width just set.
    if (verticalFit == FitMode::PreferredSize)
        rect->sizeDelta.y = label->PreferredHeight() - parent.height * (rect->anchorMax.y - rect->anchorMin.y);
}

ORVEL_REGISTER_COMPONENT(ContentSizeFitter) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit)
        .Operation("Apply", &ContentSizeFitter::Apply);
}

}  // namespace Orvel
