/*
 * Registers the image's scene data fields by name; tint is left out, so the colour a button puts
 * on is not a registered field.
 */
#include "platform/ui/UiImage.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/ui/UiFields.h"

namespace Orvel {

ORVEL_REGISTER_COMPONENT(UiImage) {
    type.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("imageType", &UiImage::imageType)
        .Field("borderMin", &UiImage::borderMin)
        .Field("borderMax", &UiImage::borderMax)
        .Field("raycastTarget", &UiImage::raycastTarget);
}

}  // namespace Orvel
