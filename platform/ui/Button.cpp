/*
 * Shows a disabled, pressed or normal look on a target image and runs the wired action on a click.
 * State changes through SetPressed and SetInteractable end in Refresh, as does enabling, and it
 * picks the look from the two flags. CanvasGroup and RectMask are registered here too.
 */
#include "platform/ui/Button.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/ui/UiFields.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

namespace Orvel {

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = GetObject().GetComponent<UiImage>();
}

UiImage* Button::Target() { return targetGraphic.Get(); }

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (onClick.IsSet()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    Refresh();
}

void Button::Refresh() {
    UiImage* image = Target();
    if (!image) return;
    image->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
    // Sprites are swapped only for a state that has one; the image's own sprite comes back after.
    const SpritePtr& special = !interactable ? disabledSprite : pressed_ ? pressedSprite : normalSprite_;
    if (special && special != normalSprite_) {
        // Saved on the first swap only: going from pressed straight to disabled would otherwise
        // store the pressed sprite as the image's own.
        if (!swapped_) normalSprite_ = image->sprite;
        swapped_ = true;
        image->sprite = special;
    } else if (swapped_) {
        // The flag decides this, not the saved pointer, because an image without a sprite saves
        // null and must get null back.
        image->sprite = normalSprite_;
        normalSprite_.reset();
        swapped_ = false;
    }
}

ORVEL_REGISTER_COMPONENT(Button) {
    // Goes through the setter so that a write refreshes the image; the colours and sprites are
    // plain members, applied at the next Refresh.
    type.Field("interactable", &Button::Interactable, &Button::SetInteractable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedSprite", &Button::pressedSprite)
        .Field("disabledSprite", &Button::disabledSprite)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
}

ORVEL_REGISTER_COMPONENT(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

ORVEL_REGISTER_COMPONENT(RectMask) {}

}  // namespace Orvel
