/*
 * Runs a world's UI at two points of the frame: the touch stage reports screen changes and matches
 * fingers to buttons, links and scroll views, and the renderer's overlay callback paints. Both hit
 * testing and painting first flatten the enabled canvases into the shared nodes_ list, so they
 * agree on rectangles, clips and order; painting reads it forwards, hit testing backwards. A press
 * stays in presses_ from the frame its touch begins until it ends or is cancelled. Clicks are
 * gathered during the touch loop and run after it, when their handlers can no longer disturb it.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiNodes.h"

namespace Orvel {

namespace {
// After the touch list is read (order 0), before the frame updates.
constexpr int kTouchOrder = 10;

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    // Screen changes are reported first, so listeners that rearrange the UI have done so before
    // touches are tested against it.
    touchHook_ = world.AddHook(FrameStage::Touches, kTouchOrder, [this](float) {
        ReportScreenChanges();
        HandleTouches();
    });
    overlay_ = world.GetModule<Renderer>().AddOverlay([this](OverlayList& out) { Paint(out); });
    white_ = Texture::FromImage(Image(1, 1, {255, 255, 255, 255}), "ui white");
    nodes_.reserve(64);
    presses_.reserve(4);
    clicks_.reserve(4);
}

UiSystem::~UiSystem() {
    world_.RemoveHook(touchHook_);
    // The renderer is looked up without being required, as it may already be gone when the world's
    // modules are torn down.
    if (Renderer* r = world_.FindModule<Renderer>()) r->RemoveOverlay(overlay_);
}

uint64_t UiSystem::Add(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
    return nextSequence_++;
}

void UiSystem::Remove(Canvas& canvas) {
    // Refs whose canvas no longer exists are dropped in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

// ---- screen -------------------------------------------------------------------------

UiRect UiSystem::SafeArea() const {
    if (hasSafeArea_) return safeArea_;
    return {0, 0, float(Screen::Width()), float(Screen::Height())};
}

ScreenOrientation UiSystem::Orientation() const {
    // A square screen counts as landscape.
    return Screen::Width() >= Screen::Height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

int UiSystem::AddScreenListener(ScreenListener listener) { return screenListeners_.Add(std::move(listener)); }

void UiSystem::RemoveScreenListener(int id) { screenListeners_.Remove(id); }

void UiSystem::ReportScreenChanges() {
    int w = Screen::Width(), h = Screen::Height();
    if (w == lastWidth_ && h == lastHeight_) return;
    // A last width of 0 means that no size has been recorded yet.
    bool first = lastWidth_ == 0;
    lastWidth_ = w;
    lastHeight_ = h;
    if (first) return;  // the size at start is no change
    screenListeners_.Invoke(w, h, Orientation());
}

int UiSystem::AddLinkListener(LinkListener listener) { return linkListeners_.Add(std::move(listener)); }

void UiSystem::RemoveLinkListener(int id) { linkListeners_.Remove(id); }

void UiSystem::NotifyLink(TextLabel& label, const std::string& id) { linkListeners_.Invoke(label, id); }

// ---- the tree -----------------------------------------------------------------------

void UiSystem::CollectNodes() {
    nodes_.clear();
    // Dead refs must go before the sort, because its comparison dereferences both sides.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // Sequences are unique, so a plain sort is stable enough and, unlike stable_sort, allocates nothing.
    std::sort(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->Sequence() < b->Sequence();
    });
    for (const Ref<Canvas>& c : canvases_)
        if (c->IsActiveAndEnabled()) VisitCanvas(*c);
}

void UiSystem::VisitCanvas(Canvas& canvas) {
    // Depth first in child order; a parent is drawn before its children. The walk calls nothing
    // but size fitters, which only resize their own rectangle.
    UiRect canvasRect = canvas.Rect();
    // The canvas node: its rectangle is the screen.
    Node root;
    root.object = &canvas.GetObject();
    root.canvas = &canvas;
    root.layout = root.rect = canvasRect;
    if (const CanvasGroup* g = canvas.GetObject().GetComponent<CanvasGroup>(); g && g->Enabled()) {
        root.alpha = g->alpha;
        root.interactable = g->interactable;
        root.blocksRaycasts = g->blocksRaycasts;
    }
    size_t rootIndex = nodes_.size();
    nodes_.push_back(root);
    std::vector<std::pair<SceneObject*, size_t>>& stack = walk_;  // (object, its parent's node)
    stack.clear();
    const auto& rootChildren = canvas.GetObject().Children();
    // Children are pushed last to first, so the stack pops the first child first and siblings are
    // drawn in child order.
    for (size_t i = rootChildren.size(); i-- > 0;) stack.push_back({rootChildren[i].get(), rootIndex});
    while (!stack.empty()) {
        auto [object, parentIndex] = stack.back();
        stack.pop_back();
        SceneObject& o = *object;
        if (!o.ActiveSelf()) continue;
        if (o.GetComponent<Canvas>()) continue;  // a nested canvas draws on its own
        // A copy, not a reference: the push_back below may reallocate nodes_.
        const Node parent = nodes_[parentIndex];
        Node n;
        n.object = &o;
        n.canvas = &canvas;
        n.alpha = parent.alpha;
        n.interactable = parent.interactable;
        n.blocksRaycasts = parent.blocksRaycasts;
        n.clipped = parent.clipped;
        n.clip = parent.clip;
        n.scaleX = parent.scaleX;
        n.scaleY = parent.scaleY;
        UiRect parentLayout = parent.layout;
        // The parent's mapping from layout space onto the canvas: rect = offset + layout * scale.
        Vec2 offset{parent.rect.x - parent.layout.x * parent.scaleX, parent.rect.y - parent.layout.y * parent.scaleY};
        // The fitter runs before the element is placed, so Place already sees the fitted size in
        // this walk.
        if (ContentSizeFitter* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled())
            fitter->Apply();
        if (RectTransform* rt = o.GetComponent<RectTransform>()) {
            n.layout = UiLayout::Place(*rt, parentLayout);
            Vec3 s = o.GetTransform().LocalScale();
            Vec2 pivot{n.layout.x + n.layout.width * rt->pivot.x, n.layout.y + n.layout.height * rt->pivot.y};
            // Scaling about the pivot, then the parent's mapping.
            offset = offset + Vec2{pivot.x * parent.scaleX * (1 - s.x), pivot.y * parent.scaleY * (1 - s.y)};
            n.scaleX = parent.scaleX * s.x;
            n.scaleY = parent.scaleY * s.y;
        } else {
            // Without a RectTransform the object passes its parent's layout and scale through, and
            // its own local scale is not applied.
            n.layout = parentLayout;
        }
        float x0 = offset.x + n.layout.x * n.scaleX, y0 = offset.y + n.layout.y * n.scaleY;
        float x1 = offset.x + n.layout.Max().x * n.scaleX, y1 = offset.y + n.layout.Max().y * n.scaleY;
        // A negative scale swaps the corners; min and abs keep the size from going negative, which
        // Contains relies on.
        n.rect = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
            n.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            // Flags combine with "and", so a group can switch off interaction for its subtree but
            // can't restore what an ancestor switched off.
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        }
        if (const RectMask* m = o.GetComponent<RectMask>(); m && m->Enabled()) {
            // Nested masks intersect, so a clip can only narrow on the way down. Children inherit
            // it through the copied parent node.
            n.clip = n.clipped ? n.clip.Intersect(n.rect) : n.rect;
            n.clipped = true;
        }
        size_t index = nodes_.size();
        nodes_.push_back(n);
        const auto& children = o.Children();
        for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i].get(), index});
    }
}

// ---- touches ------------------------------------------------------------------------

Vec2 UiSystem::TextOrigin(TextLabel& label, const UiRect& r, float sx, float sy) {
    const TextLayout& l = label.Layout();
    float scale = label.LayoutScale();
    float w = l.boxWidth / scale * sx, h = l.height / scale * sy;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row 1,
    // column 2. Reordering the enumerators would misplace text.
    int row = int(label.alignment) / 3, column = int(label.alignment) % 3;
    // For a rectangle from y 0 to 100 and text 20 high, the top lies at 100, 60 or 20 for the
    // upper, middle and lower rows.
    float top = row == 0 ? r.Max().y : row == 1 ? r.y + r.height * 0.5f + h * 0.5f : r.y + h;
    // A wrapped text is aligned line by line inside the rectangle's width already.
    float left = label.wrap ? r.x : column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.Max().x - w;
    return {left, top};
}

UiSystem::Target UiSystem::HitTest(Vec2 screen) {
    CollectNodes();
    // Backwards through the draw order, so what was drawn last, on top, is tested first.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        SceneObject* o = n.object.Get();
        if (!o || !n.blocksRaycasts) continue;
        Vec2 p = n.canvas->ScreenToCanvas(screen);
        if (n.clipped && !n.clip.Contains(p)) continue;
        if (!n.rect.Contains(p)) continue;
        const UiImage* image = o->GetComponent<UiImage>();
        TextLabel* label = o->GetComponent<TextLabel>();
        std::string link = label && label->IsActiveAndEnabled() && n.interactable ? label->LinkAt(p) : std::string();
        bool graphic = (image && image->Enabled() && image->raycastTarget) ||
                       (label && label->Enabled() && (label->raycastTarget || !link.empty()));
        if (!graphic) continue;
        Target t;
        t.canvas = n.canvas;
        if (!link.empty()) {
            t.label = label;
            t.link = link;
        }
        // The nearest button at or above the graphic takes the touch; a scroll view above it
        // takes it over once the finger drags.
        for (SceneObject* up = o; up; up = up->Parent()) {
            // A link found above sets the label, which keeps a button around the text from taking
            // the touch as well.
            if (!t.button && !t.label && n.interactable)
                if (Button* b = up->GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->interactable) t.button = b;
            if (ScrollView* s = up->GetComponent<ScrollView>(); s && s->IsActiveAndEnabled()) {
                t.scroll = s;
                // The search ends at the nearest scroll view, so a button further up is not
                // considered, though one on the same object was checked just before.
                break;
            }
            if (up == &n.canvas->GetObject()) break;
        }
        // A plain image yields a target with only a canvas, which tests false: it hides buttons
        // beneath it but leaves the touch unclaimed.
        return t;  // the topmost graphic decides, whatever it holds
    }
    return {};
}

// The pointer leads into presses_ and holds only until an entry is added or erased.
UiSystem::Press* UiSystem::FindPress(int finger) {
    for (Press& p : presses_)
        if (p.finger == finger) return &p;
    return nullptr;
}

void UiSystem::HandleTouches() {
    TouchInput* input = world_.FindModule<TouchInput>();
    if (!input) return;
    clicks_.clear();
    float dt = Time::DeltaTime();
    for (const Touch& touch : input->AllTouches()) {
        Press* press = FindPress(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            if (press) continue;
            Target t = HitTest(touch.position);
            if (!t) continue;
            input->Claim(touch.fingerId);
            presses_.push_back({touch.fingerId, t, touch.position, touch.position, {}, false});
            if (t.button) t.button->SetPressed(true);
            if (t.scroll) t.scroll->Grab();
            continue;
        }
        if (!press) continue;
        Canvas* canvas = press->target.canvas.Get();
        float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // Measured in canvas units, so the drag threshold follows the screen: 20 units at scale 2
        // are 40 pixels.
        Vec2 moved = (touch.position - press->start) / scale;
        if (!press->scrolling && press->target.scroll &&
            std::hypot(moved.x, moved.y) > kDragThreshold) {
            // A drag on a button or link inside a scroll view scrolls instead of clicking.
            press->scrolling = true;
            if (press->target.button) press->target.button->SetPressed(false);
            // With button and label cleared, lifting the finger can't count as a click, even over
            // the same button.
            press->target.button = Ref<Button>();
            press->target.label = Ref<TextLabel>();
        }
        Vec2 step = (touch.position - press->last) / scale;
        press->last = touch.position;
        if (press->scrolling && press->target.scroll) {
            press->target.scroll->ScrollBy(step);
            // A frame with no elapsed time keeps the previous velocity and avoids dividing by
            // zero.
            if (dt > 0) press->velocity = step / dt;
        }
        bool ended = touch.phase == TouchPhase::Ended;
        bool over = false;
        if (press->target.button || press->target.label) {
            // Tested again on each pass, so a button is released when the finger slides off and
            // pressed again when it returns. A link needs the same label and the same id.
            Target now = HitTest(touch.position);
            over = (press->target.button && now.button.Get() == press->target.button.Get()) ||
                   (press->target.label && now.label.Get() == press->target.label.Get() && now.link == press->target.link);
        }
        if (Button* b = press->target.button.Get()) b->SetPressed(over && !ended && touch.phase != TouchPhase::Canceled);
        if (!ended && touch.phase != TouchPhase::Canceled) continue;
        if (ended && over) {
            if (press->target.button || press->target.label)
                clicks_.push_back({press->target.button, press->target.label, press->target.link});
        }
        // A cancelled touch releases the view with zero velocity, while a lifted finger passes on
        // its last drag speed.
        if (press->scrolling && press->target.scroll) press->target.scroll->Release(ended ? press->velocity : Vec2{});
        // Must come last, since erasing invalidates press.
        std::erase_if(presses_, [&](const Press& p) { return p.finger == touch.fingerId; });
    }
    // Clicks run after the walk: they may change the UI, load scenes or destroy what was touched.
    for (size_t i = 0; i < clicks_.size(); ++i) {
        // Copied, so the handler works on its own refs and link text. Each ref is resolved only
        // now, because an earlier click may have destroyed the target.
        const Click click = clicks_[i];
        if (Button* b = click.button.Get())
            GuardedCall(*b, "onClick", [&] { b->Click(); });
        else if (TextLabel* l = click.label.Get())
            GuardedCall(*l, "link", [&] { l->NotifyLink(click.link); });
    }
    clicks_.clear();
}

}  // namespace Orvel
