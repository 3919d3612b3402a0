#pragma once
// Screen adaption: the scenes are laid out for a 2048 x 1536 (4:3) screen. On a wider screen an
// adaption moves or scales its object once, when the object is created, and then removes itself.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class AdaptBase : public Orvel::Component {
public:
    static constexpr Orvel::Vec2 nativeSize{2048, 1536};
    // Kept as the scenes were tuned with it, a little under 4/3: a 4:3 screen still counts as native
    // through the tolerance of GetHorizontalDiff.
    static constexpr float nativeAspect = 1.33333f;

    bool autoDestroy = true;

    // The screen in hundreds of pixels, measured as if landscape (the longer side first).
    static Orvel::Vec2 GetScreenSize();
    static float GetCurrentScreenAspect();
    static float GetScale();
    // The screen's extra width in world units (100 pixels a unit at the native height), 0 when the
    // aspect is within 0.01 of the native one.
    float GetHorizontalDiff() const;

    void OnFirstFrame() override { FirstFrame(); }

protected:
    virtual void FirstFrame();
};
