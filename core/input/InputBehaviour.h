#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Base of touchable components. The input manager gives the first one on the main hit object
// the touch-down and touch-up, setting `isSelected` in between.
class InputBehaviour : public Component {
public:
    bool IsSelected() const { return isSelected_; }
    void SetIsSelected(bool selected) { isSelected_ = selected; }

    // The two steps the input manager performs.
    void TouchDown() {
        isSelected_ = true;
        OnTouchDown();
    }
    void TouchUp() {
        isSelected_ = false;
        OnTouchUp();
    }

    virtual void OnTouchDown() = 0;
    virtual void OnTouchUp() = 0;

private:
    bool isSelected_ = false;
};

}  // namespace Orvel::Core
