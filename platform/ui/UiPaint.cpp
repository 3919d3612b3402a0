// Drawing the canvases: images (plain or nine-sliced) and text labels, in the order of the UI
// tree, over the world.
#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiNodes.h"
#include "platform/ui/UiSystem.h"

namespace Orvel {

namespace {

// Adding 0.5 rounds to nearest, because the cast truncates: 0.5 becomes 128. The clamp comes
// first, as a value outside 0 to 1 would not fit the byte.
Color32 ToColor32(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Canvas units (y up) to output pixels (y down).
struct ToOutput {
    float scale;
    float height;
    // The flip swaps the vertical edges, so y1 gives the top: at scale 2 and height 1000, y from 0
    // to 100 becomes 800 to 1000.
    OverlayList::Rect operator()(float x0, float y0, float x1, float y1) const {
        return {x0 * scale, height - y1 * scale, x1 * scale, height - y0 * scale};
    }
};

void PaintImage(const UiImage& image, const UiRect& r, float alpha, const ToOutput& to, OverlayList::Rect clip,
                const Texture& white, OverlayList& out) {
    Color c = image.color * image.tint;
    c.a *= alpha;
    Color32 color = ToColor32(c);
    // Tested after the conversion, so an alpha that rounds to 0 is skipped too.
    if (color.a == 0 || r.width <= 0 || r.height <= 0) return;
    if (!image.sprite) {
        out.Quad(white, to(r.x, r.y, r.Max().x, r.Max().y), {0, 0, 1, 1}, color, clip);
        return;
    }
    const Sprite& s = *image.sprite;
    const Texture& tex = s.GetTexture();
    PixelRect px = s.Region();
    float tw = float(tex.Width()), th = float(tex.Height());
    float u0 = px.x / tw, u1 = (px.x + px.w) / tw, vTop = px.y / th, vBottom = (px.y + px.h) / th;
    if (image.imageType == UiImageType::Simple) {
        out.Quad(tex, to(r.x, r.y, r.Max().x, r.Max().y), {u0, vTop, u1, vBottom}, color, clip);
        return;
    }
    // Nine slices: borders in sprite pixels, drawn at 100 pixels per unit of the sprite's own scale.
    float unitsPerPixel = 100.0f / s.PixelsPerUnit();
    // Left and bottom are limited first and the opposite sides get what remains: on a
    // 64-pixel-wide sprite, borders of 40 and 40 become 40 and 24, so the slices never overlap in
    // the texture.
    float l = std::clamp(image.borderMin.x, 0.0f, float(px.w)), b = std::clamp(image.borderMin.y, 0.0f, float(px.h));
    float rr = std::clamp(image.borderMax.x, 0.0f, float(px.w) - l), t = std::clamp(image.borderMax.y, 0.0f, float(px.h) - b);
    float bl = l * unitsPerPixel, bb = b * unitsPerPixel, br = rr * unitsPerPixel, bt = t * unitsPerPixel;
    // Borders wider than the rectangle shrink together.
    float fx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1.0f;
    // With borders of 30 and 30 in a length of 40 the factor is 2/3: each takes 20 and the middle
    // slice vanishes.
    float fy = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.0f;
    float xs[4] = {r.x, r.x + bl * fx, r.Max().x - br * fx, r.Max().x};
    float ys[4] = {r.y, r.y + bb * fy, r.Max().y - bt * fy, r.Max().y};
    // The texture cuts ignore fx and fy, so a shrunken border is squeezed and not cropped.
    float us[4] = {u0, u0 + l / tw, u1 - rr / tw, u1};
    // v runs down the texture: the bottom row of the rectangle takes the bottom of the sprite.
    float vs[4] = {vBottom, vBottom - b / th, vTop + t / th, vTop};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Zero borders and squeezed-out middles leave slices with no area, which are skipped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.Quad(tex, to(xs[i], ys[j], xs[i + 1], ys[j + 1]), {us[i], vs[j + 1], us[i + 1], vs[j]}, color, clip);
        }
}

}  // namespace

// The nodes are collected again here and not kept from the touch stage, so changes made since then
// are drawn.
void UiSystem::Paint(OverlayList& out) {
    if (canvases_.empty()) return;
    CollectNodes();
    for (const Node& n : nodes_) PaintNode(n, out);
}

void UiSystem::PaintNode(const Node& n, OverlayList& out) {
    SceneObject* o = n.object.Get();
    if (!o || n.alpha <= 0) return;
    ToOutput to{n.canvas->ScaleFactor(), float(Screen::Height())};
    // Without a mask the clip is simply far larger than a screen, so the quads need no separate
    // case.
    OverlayList::Rect clip{-1e9f, -1e9f, 1e9f, 1e9f};
    if (n.clipped) clip = to(n.clip.x, n.clip.y, n.clip.Max().x, n.clip.Max().y);
    if (const UiImage* image = o->GetComponent<UiImage>(); image && image->IsActiveAndEnabled())
        PaintImage(*image, n.rect, n.alpha, to, clip, *white_, out);
    TextLabel* label = o->GetComponent<TextLabel>();
    if (!label || !label->IsActiveAndEnabled() || label->text.empty()) return;
    const std::shared_ptr<Texture>& picture = label->Picture();
    if (!picture) return;
    float scale = label->LayoutScale();
    Vec2 origin = TextOrigin(*label, n.rect, n.scaleX, n.scaleY);
    // The picture is in screen pixels, so dividing by the layout scale gives canvas units: 300
    // pixels at scale 2 are 150 units.
    float w = float(picture->Width()) / scale * n.scaleX, h = float(picture->Height()) / scale * n.scaleY;
    // White with the node's alpha fades the picture and leaves its own colours unchanged.
    Color32 tint = ToColor32({1, 1, 1, n.alpha});
    out.Quad(*picture, to(origin.x, origin.y - h, origin.x + w, origin.y), {0, 0, 1, 1}, tint, clip);
}

}  // namespace Orvel
