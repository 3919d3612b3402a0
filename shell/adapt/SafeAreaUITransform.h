#pragma once
// Keeps a UI rectangle inside the screen's safe area (away from notches and rounded corners) by
// setting its anchors to the safe area's share of the canvas, and follows changes of that area.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

class SafeAreaUITransform : public Orvel::Component {
public:
    Orvel::Ref<Orvel::Canvas> canvas;
    bool ignoreY = false;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();

    Orvel::Ref<Orvel::RectTransform> rectTransform_;
    Orvel::ScreenOrientation lastOrientation_ = Orvel::ScreenOrientation::Landscape;
    int lastWidth_ = 0, lastHeight_ = 0;
    Orvel::UiRect lastSafeArea_{};
};

// Insets a UI rectangle on both sides by the safe area's left inset, as noted at the first use in
// the world (a rectangle the screen's notch side decides).
class SafeAreaHandler {
public:
    static void Apply(Orvel::RectTransform& rect);
};
