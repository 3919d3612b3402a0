#pragma once
#include "platform/ui/UiRect.h"

namespace Orvel {

class RectTransform;

namespace UiLayout {

// Where an element's rectangle lies inside a parent rectangle (both unscaled).
UiRect Place(const RectTransform& element, const UiRect& parent);

}  // namespace UiLayout
}  // namespace Orvel
