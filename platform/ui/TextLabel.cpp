/*
 * Lays out a label's text in screen pixels, rasterizes it to a texture and finds the link under a
 * point; LocalizedText fills a label from a translation key. Layout comes first in each path:
 * Picture, the preferred sizes and LinkAt call it, and it sets the layoutScale_ that turns pixels
 * back into canvas units. Layout and picture are cached separately, so a new colour redraws the
 * picture without laying the text out again.
 */
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/ui/UiFields.h"
#include "platform/localisation/Localisation.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/TextRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Orvel {

namespace {

// Relies on the anchors being numbered row by row in threes, left to right: value 5 leaves
// remainder 2, which is Right.
TextAlign HorizontalOf(TextAnchor a) {
    int column = int(a) % 3;
    return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

}  // namespace

bool TextLabel::Stale(float scale, float widthPx) {
    int size = std::max(1, int(std::lround(float(fontSize) * scale)));
    return laidText_ != text || laidSize_ != size || std::abs(laidWidth_ - widthPx) > 0.5f || laidAlign_ != alignment ||
           laidWrap_ != wrap;
}

const TextLayout& TextLabel::Layout() {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (rect) canvas = rect->GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    float widthPx = wrap && rect ? rect->Rect().width * scale : 0.0f;
    // The scale is checked apart from the size because rounding can hide a change: font size 20
    // gives 20 pixels at both 1.0 and 1.01, yet the preferred sizes divide by the scale.
    if (!Stale(scale, widthPx) && std::abs(layoutScale_ - scale) < 1e-6f) return layout_;
    World* world = GetObject().GetWorld();
    if (!world) return layout_;
    int size = std::max(1, int(std::lround(float(std::clamp(fontSize, 1, 512)) * scale)));
    layout_ = TextLayout::Build(FontLibrary::Of(*world), ParseRichText(text), size, widthPx, HorizontalOf(alignment));
    laidText_ = text;
    laidSize_ = size;
    laidWidth_ = widthPx;
    laidAlign_ = alignment;
    laidWrap_ = wrap;
    layoutScale_ = scale;
    // The picture was drawn from the old layout, so it is dropped here and Picture draws it again
    // when next asked.
    picture_.reset();
    return layout_;
}

const std::shared_ptr<Texture>& TextLabel::Picture() {
    // Must run before the check below, since a rebuilt layout clears picture_.
    Layout();
    if (picture_ && drawnColor_ == color) return picture_;
    World* world = GetObject().GetWorld();
    if (!world) return picture_;
    Image pixels;
    RasterizeText(FontLibrary::Of(*world), layout_, laidSize_, color, pixels);
    picture_ = Texture::FromImage(std::move(pixels), "text");
    drawnColor_ = color;
    return picture_;
}

float TextLabel::PreferredHeight() {
    const TextLayout& l = Layout();
    // Layout has just brought layoutScale_ up to date, so a 90 pixel high text at scale 1.5 gives
    // 60 canvas units.
    return l.height / layoutScale_;
}

float TextLabel::PreferredWidth() {
    const TextLayout& l = Layout();
    return l.width / layoutScale_;
}

std::string TextLabel::LinkAt(Vec2 canvasPoint) {
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!rect) return {};
    const TextLayout& l = Layout();
    if (l.links.empty()) return {};
    UiRect r = rect->CanvasRect();
    UiRect unscaled = rect->Rect();
    // The ratio of scaled to unscaled size recovers the scale of the element and its ancestors; an
    // empty rectangle counts as unscaled, which avoids dividing by zero.
    float sx = unscaled.width > 0 ? r.width / unscaled.width : 1, sy = unscaled.height > 0 ? r.height / unscaled.height : 1;
    // The text's top-left in canvas units, as it is drawn (see UiSystem's drawing).
    Vec2 origin = UiSystem::TextOrigin(*this, r, sx, sy);
    // Undoes the element's scale, then converts to layout pixels, with y flipped to run down from
    // the top. A point 20 units below the origin at sy 2 and layout scale 1.5 lands at y 15.
    float x = (canvasPoint.x - origin.x) / sx * layoutScale_, y = (origin.y - canvasPoint.y) / sy * layoutScale_;
    int link = l.LinkAt(x, y);
    return link >= 0 ? l.links[size_t(link)] : std::string();
}

int TextLabel::AddLinkListener(LinkListener listener) { return listeners_.Add(std::move(listener)); }

void TextLabel::RemoveLinkListener(int id) { listeners_.Remove(id); }

void TextLabel::NotifyLink(const std::string& id) {
    listeners_.Invoke(id);
    if (World* world = GetObject().GetWorld()) UiSystem::Of(*world).NotifyLink(*this, id);
}

void LocalizedText::SetKey(std::string k) {
    key = std::move(k);
    Refresh();
}

void LocalizedText::Refresh() {
    World* world = GetObject().GetWorld();
    TextLabel* label = GetObject().GetComponent<TextLabel>();
    // An empty key leaves the label's present text alone.
    if (!world || !label || key.empty()) return;
    label->SetText(Localisation::Of(*world).Text(key));
}

void LocalizedText::OnEnable() {
    if (World* world = GetObject().GetWorld()) {
        // The listener holds a Ref and tests it, so a call after this component is gone does
        // nothing.
        Ref<LocalizedText> self(this);
        listener_ = Localisation::Of(*world).AddListener([self] {
            if (self) self->Refresh();
        });
    }
    // Run at each enable, because no listener was registered while disabled and a language change
    // then would have been missed.
    Refresh();
}

void LocalizedText::OnDisable() {
    if (World* world = GetObject().GetWorld())
        if (Localisation* l = world->FindModule<Localisation>()) l->RemoveListener(listener_);
    listener_ = 0;
}

ORVEL_REGISTER_COMPONENT(TextLabel) {
    type.Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("color", &TextLabel::color)
        .Field("alignment", &TextLabel::alignment)
        .Field("wrap", &TextLabel::wrap)
        .Field("raycastTarget", &TextLabel::raycastTarget)
        .Operation("SetText", &TextLabel::SetText);
}

ORVEL_REGISTER_COMPONENT(LocalizedText) {
    // Writing the key as a field only stores it; the SetKey operation also updates the label.
    type.Field("key", &LocalizedText::key).Operation("SetKey", &LocalizedText::SetKey);
}

}  // namespace Orvel
