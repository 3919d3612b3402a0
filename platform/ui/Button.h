#pragma once
#include "platform/data/Action.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiImage.h"

namespace Orvel {

// A touch that starts and ends on the button clicks it: `onClick` runs (an operation wired in
// data, with its argument: a number pad's digit, say). While pressed, and while not interactable,
// the target image shows the pressed or disabled tint (and sprite, when set).
class Button : public Component {
public:
    bool interactable = true;
    Ref<UiImage> targetGraphic;  // the image on the button's own object when not set
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;
    Action onClick;

    bool IsPressed() const { return pressed_; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) {
        interactable = on;
        Refresh();
    }
    // Runs the click now (as a touch would).
    void Click();

    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override { SetPressed(false); }

    // Called by the UI's touch handling.
    void SetPressed(bool pressed);

private:
    void Refresh();
    UiImage* Target();

    bool pressed_ = false;
    SpritePtr normalSprite_;  // the image's sprite while a state's own sprite shows
    bool swapped_ = false;
};

}  // namespace Orvel
