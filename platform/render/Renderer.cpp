// The renderer: one frame collected, sorted and put out through the backend.
//   registry       the renderers, masks and draw sources to draw, each knowing its index
//   building quads sprites (simple and tiled) into output-pixel quads; sort chains of groups
//   the frame      collect, cull, sort, emit in batches (masked runs apart), screenshots
//   draw sources   what particle systems and sprite shapes write into, sorted as sprites are
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/DrawSequence.h"
#include "platform/render/DrawSource.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {

// Clamps each channel and rounds to the nearest step: 0.5 gives 127.5 + 0.5, stored as 128, and
// 1.7 gives 255.
Color32 ToColor32(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Layer, then order, then the farther (greater depth along the sort axis) first, then creation order.
bool NodeBefore(const auto& a, const auto& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
}

// Bounds the vertices one tiled sprite can add to a frame: 4096 tiles of four corners are 16384
// vertices.
constexpr int kMaxTilesPerRenderer = 4096;

}  // namespace

// Starts with a backend that draws nothing, so backend_ is never null and the rest of the code
// uses it unchecked.
Renderer::Renderer(World& world) : world_(world), backend_(std::make_unique<NullRenderBackend>()) {
    hook_ = world_.AddHook(FrameStage::Draw, 0, [this](float) { DrawFrame(); });
}

// The hook's lambda holds this, so it must leave the world before the renderer is gone.
Renderer::~Renderer() { world_.RemoveHook(hook_); }

// Takes ownership of the backend; null brings back the one that draws nothing. The Screen size
// follows at once, so code that runs before the next frame already sees it.
void Renderer::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    if (backend_->SetsScreenSize()) Screen::SetSize(backend_->OutputWidth(), backend_->OutputHeight());
}

// This view counts only while the world has no usable main camera. A size of zero or less falls
// back to the reference size.
void Renderer::SetView(Vec2 center, float orthographicSize) {
    viewCenter_ = center;
    orthographicSize_ = orthographicSize > 0 ? orthographicSize : ViewFraming::kReferenceOrthographicSize;
}

namespace {
// The main camera is shared by all worlds, so one that belongs to another world, or is switched
// off, counts as no camera here.
Camera* MainCameraOf(const World& world) {
    Camera* camera = Camera::Main();
    return camera && camera->GetObject().GetWorld() == &world && camera->IsActiveAndEnabled() ? camera : nullptr;
}
}  // namespace

Vec3 Renderer::SortAxis() const {
    if (const Camera* camera = MainCameraOf(world_)) return camera->sortAxis;
    return sortAxis_;
}

ViewFraming Renderer::Framing() const {
    int w = backend_->OutputWidth(), h = backend_->OutputHeight();
    if (const Camera* camera = MainCameraOf(world_)) return ViewFraming::FromCamera(*camera, w, h);
    return ViewFraming::Fit(w, h, viewCenter_, orthographicSize_);
}

// Gives the camera the rectangle that fits the output, anew each frame so that it follows a
// resize. framedRect_ remembers the last one set here, which tells the renderer's own value from
// one chosen by the scene.
void Renderer::FrameTheCamera() {
    Camera* camera = MainCameraOf(world_);
    if (!camera) return;
    // A rectangle set in the scene (a split view, say) is left alone.
    if (camera->rect != ViewRect{0, 0, 1, 1} && camera->rect != framedRect_) return;
    framedRect_ = ViewFraming::FramedRect(backend_->OutputWidth(), backend_->OutputHeight());
    camera->rect = framedRect_;
}

// Only notes the path; the next DrawFrame writes the file. A second request before then replaces
// the first.
void Renderer::RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

bool Renderer::CaptureFrame(Image& out) { return backend_->ReadPixels(out); }

// ---- registry ------------------------------------------------------------------------

namespace {

// A registry where each member knows its own index, so removal swaps the last one into its place.
template <class T>
void AddIndexed(std::vector<Ref<T>>& list, T& item, int T::*index) {
    // An index of -1 means not registered, so adding a member twice changes nothing.
    if (item.*index >= 0) return;
    item.*index = static_cast<int>(list.size());
    list.emplace_back(&item);
}

// Takes constant time but does not keep the list's order: removing A from [A, B, C] leaves [C, B]
// with C at index 0. Draw order does not depend on the list, as each frame is sorted.
template <class T>
void RemoveIndexed(std::vector<Ref<T>>& list, T& item, int T::*index) {
    int i = item.*index;
    // The index is trusted only if that slot really holds the item; otherwise nothing is removed.
    if (i < 0 || i >= static_cast<int>(list.size()) || list[size_t(i)].Get() != &item) return;
    list[size_t(i)] = list.back();
    if (T* moved = list[size_t(i)].Get()) moved->*index = i;
    list.pop_back();
    // Must come last: when the item is itself the last entry, the line for the moved one has just
    // given it its index back.
    item.*index = -1;
}

}  // namespace

void Renderer::Add(SpriteRenderer& r) { AddIndexed(renderers_, r, &SpriteRenderer::registryIndex_); }
void Renderer::Remove(SpriteRenderer& r) { RemoveIndexed(renderers_, r, &SpriteRenderer::registryIndex_); }
void Renderer::Add(SpriteMask& m) { AddIndexed(masks_, m, &SpriteMask::registryIndex_); }
void Renderer::Remove(SpriteMask& m) { RemoveIndexed(masks_, m, &SpriteMask::registryIndex_); }
void Renderer::Add(DrawSource& s) { AddIndexed(sources_, s, &DrawSource::registryIndex_); }
void Renderer::Remove(DrawSource& s) { RemoveIndexed(sources_, s, &DrawSource::registryIndex_); }
void Renderer::Add(SortingGroup& g) { AddIndexed(groups_, g, &SortingGroup::registryIndex_); }
void Renderer::Remove(SortingGroup& g) { RemoveIndexed(groups_, g, &SortingGroup::registryIndex_); }

// ---- building quads -----------------------------------------------------------------

void Renderer::AppendQuads(const Sprite& sprite, const Transform& t, Vec2 drawn, bool tiled, bool flipX, bool flipY,
                           Color32 color, const ViewFraming& f, std::vector<DrawVertex>& out) {
    // Works in local units with y up and the pivot at the origin. A pivot of 0.5 and a drawn width
    // of 4 make x run from -2 to 2.
    const Affine2& m = t.LocalToWorld();
    const Texture& tex = sprite.GetTexture();
    PixelRect r = sprite.Region();
    float u0 = float(r.x) / tex.Width(), u1 = float(r.x + r.w) / tex.Width();
    float vTop = float(r.y) / tex.Height(), vBottom = float(r.y + r.h) / tex.Height();
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    Vec2 pivot = sprite.Pivot();
    float x0 = -pivot.x * drawn.x, y0 = -pivot.y * drawn.y;

    // Flipping negates the position and leaves the uv alone, which mirrors the picture about the
    // pivot, and a tiled area as a whole.
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 world = m.Point({x * sx, y * sy});
        out.push_back({f.WorldToScreen(world), color, {u, v}});
    };
    // (ax, ay) is the bottom-left corner and (bx, by) the top-right. The corners go out top-left,
    // top-right, bottom-left, bottom-right, the order that DrawBatch promises to backends.
    auto quad = [&](float ax, float ay, float bx, float by, float qu1, float qvTop) {
        corner(ax, by, u0, qvTop);
        corner(bx, by, qu1, qvTop);
        corner(ax, ay, u0, vBottom);
        corner(bx, ay, qu1, vBottom);
    };

    if (!tiled) {
        quad(x0, y0, x0 + drawn.x, y0 + drawn.y, u1, vTop);
        return;
    }
    Vec2 tile = sprite.Size();
    if (!(tile.x > 0 && tile.y > 0 && drawn.x > 0 && drawn.y > 0)) return;  // also refuses NaN
    // Counted in float and capped before the cast: a size far beyond its tile is past int range.
    auto tiles = [](float drawnLength, float tileLength) {
        // The small subtraction absorbs rounding: a ratio of 3.00005 gives 3 tiles instead of 3
        // and a sliver, while 2.5 still gives 3, the last one cut.
        float n = std::ceil(drawnLength / tileLength - 1e-4f);
        return n < float(kMaxTilesPerRenderer) ? static_cast<int>(n) : kMaxTilesPerRenderer;
    };
    int nx = tiles(drawn.x, tile.x);
    int ny = tiles(drawn.y, tile.y);
    // For example, 100 x 100 tiles are 10000, so ny drops to 4096 / 100 = 40 and the lowest 40
    // rows are drawn. The product is taken in 64 bits.
    if (int64_t(nx) * ny > kMaxTilesPerRenderer) {
        // A size far beyond its sprite is a data mistake; draw a bounded part of it.
        ny = std::max(1, std::min(ny, kMaxTilesPerRenderer / std::max(nx, 1)));
        nx = std::min(nx, kMaxTilesPerRenderer);
    }
    float xEnd = x0 + drawn.x, yEnd = y0 + drawn.y;
    for (int j = 0; j < ny; ++j) {
        float ay = y0 + j * tile.y, by = std::min(ay + tile.y, yEnd);
        // A cut tile shows the bottom part of the sprite.
        float qvTop = vBottom - (vBottom - vTop) * ((by - ay) / tile.y);
        for (int i = 0; i < nx; ++i) {
            float ax = x0 + i * tile.x, bx = std::min(ax + tile.x, xEnd);
            // A tile cut at the right keeps the left part of the sprite: at half width, a u range
            // of 0 to 0.5 ends at 0.25.
            float qu1 = u0 + (u1 - u0) * ((bx - ax) / tile.x);
            quad(ax, ay, bx, by, qu1, qvTop);
        }
    }
}

// Writes the item's sort path into nodes: its enabled groups from the outermost in, then its own
// node. Returns the length, which is 1 without groups and at most kMaxGroupDepth + 1, so nodes
// needs that much room.
int Renderer::BuildChain(SceneObject& object, const SortNode& own, SortNode* nodes) {
    // Groups from the renderer's object upwards; stored outermost first.
    SortNode groups[kMaxGroupDepth];
    int count = 0;
    // With no groups registered the walk up the parents is skipped. Otherwise the search in
    // groupOwners_, which DrawFrame must have sorted before, spares a component look-up on objects
    // without a group.
    for (SceneObject* o = groupOwners_.empty() ? nullptr : &object; o; o = o->Parent()) {
        if (!std::binary_search(groupOwners_.begin(), groupOwners_.end(), o)) continue;
        SortingGroup* g = o->GetComponent<SortingGroup>();
        if (!g || !g->IsActiveAndEnabled()) continue;
        // groups[0] is the innermost one found so far, so shifting down by one drops it and frees
        // a slot for the outer group just reached.
        if (count == kMaxGroupDepth) {
            if (!warnedDepth_) Log::Warning("Sorting groups nested deeper than ", kMaxGroupDepth, " above '",
                                            object.Name(), "'; the inner ones are ignored");
            warnedDepth_ = true;
            // Keep the outermost groups: shift the inner ones out.
            std::move(groups + 1, groups + count, groups);
            --count;
        }
        int layer = g->layerCache_.Resolve(g->sortingLayerName, layers_, "SortingGroup", o->Name());
        groups[count++] = {layer, g->sortingOrder, Depth(g->GetTransform().Position()), g->Sequence()};
    }
    // Reversed, because the sort compares paths from the outermost group inwards.
    for (int i = 0; i < count; ++i) nodes[i] = groups[count - 1 - i];
    nodes[count] = own;
    return count + 1;
}

// Queues one sprite for this frame. Returns false when there is nothing to show: no sprite,
// disabled, fully transparent, without area, or outside the viewport.
bool Renderer::Collect(SpriteRenderer& r, const ViewFraming& f) {
    if (!r.sprite || !r.IsActiveAndEnabled() || r.color.a <= 0.0f) return false;
    Vec2 drawn = r.DrawnSize();
    if (drawn.x <= 0 || drawn.y <= 0) return false;
    int first = static_cast<int>(scratch_.size());
    AppendQuads(*r.sprite, r.GetTransform(), drawn, r.drawMode == SpriteDrawMode::Tiled, r.flipX, r.flipY,
                ToColor32(r.color), f, scratch_);
    int count = static_cast<int>(scratch_.size()) - first;
    int layer = r.layerCache_.Resolve(r.sortingLayerName, layers_, "SpriteRenderer", r.GetObject().Name());
    SortNode own{layer, r.sortingOrder, Depth(r.GetTransform().Position()), r.Sequence()};
    return AddItem(r.GetObject(), own, &r.sprite->GetTexture(), first, count, static_cast<int>(r.maskInteraction), 0, f);
}

// Queues the vertices from first onwards as one sortable item, or drops them if their bounding box
// misses the viewport. They must be the last ones in scratch_, because culling cuts the buffer
// back to first.
bool Renderer::AddItem(SceneObject& object, const SortNode& own, const Texture* texture, int first, int count,
                       int mask, int piece, const ViewFraming& f) {
    if (count == 0) return false;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = first; i < first + count; ++i) {
        const Vec2& p = scratch_[size_t(i)].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const ScreenRect& vp = f.viewport;
    // Strict comparisons keep a box that just touches the edge. With a viewport from 0 to 800, a
    // box ending at x = -5 is culled and one ending at 0 stays.
    if (maxX < vp.x || maxY < vp.y || minX > vp.x + vp.w || minY > vp.y + vp.h) {
        scratch_.resize(size_t(first));
        ++stats_.culled;
        return false;
    }
    Item& item = items_.emplace_back();
    item.object = &object;
    item.depth = BuildChain(object, own, item.nodes);
    item.texture = texture;
    item.firstVertex = first;
    item.vertexCount = count;
    item.mask = mask;
    item.piece = piece;
    // The last node is the item's own, so the one before it is the innermost group; 0 stands for
    // no group.
    item.innerGroup = item.depth > 1 ? item.nodes[item.depth - 2].sequence : 0;
    item.minX = minX;
    item.minY = minY;
    item.maxX = maxX;
    item.maxY = maxY;
    return true;
}

// ---- the frame ----------------------------------------------------------------------

void Renderer::DrawFrame() {
    stats_ = {};
    // A window may have been resized since the last frame.
    if (backend_->SetsScreenSize()) Screen::SetSize(backend_->OutputWidth(), backend_->OutputHeight());
    // Must precede Framing, which is worked out from the camera whose rectangle is set here.
    FrameTheCamera();
    ViewFraming f = Framing();
    frameSortAxis_ = SortAxis();
    items_.clear();
    scratch_.clear();
    vertices_.clear();
    maskItems_.clear();

    // Dead references can only come from renderers destroyed without their disable call.
    std::erase_if(renderers_, [](const Ref<SpriteRenderer>& r) { return !r; });
    std::erase_if(masks_, [](const Ref<SpriteMask>& m) { return !m; });
    std::erase_if(sources_, [](const Ref<DrawSource>& s) { return !s; });
    std::erase_if(groups_, [](const Ref<SortingGroup>& g) { return !g; });
    // Erasing closed gaps in the lists, so the stored indices are renewed; RemoveIndexed would
    // otherwise not find its items.
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registryIndex_ = static_cast<int>(i);
    for (size_t i = 0; i < masks_.size(); ++i) masks_[i]->registryIndex_ = static_cast<int>(i);
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->registryIndex_ = static_cast<int>(i);
    for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->registryIndex_ = static_cast<int>(i);
    // An object's first group decides, enabled or not, as a look-up on the object would.
    groupOwners_.clear();
    for (const auto& ref : groups_)
        if (ref->GetObject().GetComponent<SortingGroup>() == ref.Get()) groupOwners_.push_back(&ref->GetObject());
    // Sorted by address for the binary search in BuildChain, so this must be done before anything
    // is collected.
    std::sort(groupOwners_.begin(), groupOwners_.end());

    for (const auto& ref : renderers_) Collect(*ref, f);
    // Goes by index and rereads the size, since CollectDraws runs component code: a source
    // registered meanwhile may move the list's storage, and is still reached in this frame.
    for (size_t i = 0; i < sources_.size(); ++i) {
        DrawSource* source = sources_[i].Get();
        if (!source || !source->IsActiveAndEnabled()) continue;
        DrawList list(*this, f);
        list.source_ = source;
        source->CollectDraws(list);
        // Closes the last piece, which no further Begin would do.
        list.End();
    }

    // Masks go first in the vertex buffer; the sorted content follows.
    for (const auto& ref : masks_) {
        SpriteMask& m = *ref;
        if (!m.IsActiveAndEnabled()) continue;
        const SpritePtr& shape = m.Shape();
        if (!shape) continue;
        int first = static_cast<int>(vertices_.size());
        AppendQuads(*shape, m.GetTransform(), shape->Size(), false, false, false, {255, 255, 255, 255}, f, vertices_);
        // The nearest enabled group above the mask, or on its own object, limits what it covers; 0
        // means no group and no limit.
        uint64_t group = 0;
        for (SceneObject* o = &m.GetObject(); o && !group; o = o->Parent())
            if (SortingGroup* g = o->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled()) group = g->Sequence();
        maskItems_.push_back({group, {&shape->GetTexture(), first, static_cast<int>(vertices_.size()) - first}});
    }

    // Sorts indices, so the items stay where they are and need not be moved with their whole
    // paths.
    order_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    std::sort(order_.begin(), order_.end(), [this](int ia, int ib) {
        const Item& a = items_[size_t(ia)];
        const Item& b = items_[size_t(ib)];
        int depth = std::min(a.depth, b.depth);
        for (int i = 0; i < depth; ++i) {
            // The first node that differs decides. A sprite in a group of order 5 is compared with
            // a loose sprite of order 3 through the group's 5, whatever its own order, so nothing
            // from outside slips between a group's members.
            if (a.nodes[i].sequence == b.nodes[i].sequence) continue;  // inside the same group
            return NodeBefore(a.nodes[i], b.nodes[i]);
        }
        if (a.depth != b.depth) return a.depth < b.depth;
        // Pieces of one draw source have identical paths, so their number keeps them in the order
        // they were given.
        return a.piece < b.piece;
    });

    backend_->BeginFrame(clearColor_, f.viewport);
    if (f.viewport.w > 0 && f.viewport.h > 0) Emit();  // a minimised window has no room to draw in
    EmitOverlays();
    // Read after the overlays and before EndFrame, so the picture includes the UI.
    if (!screenshotPath_.empty()) {
        Image shot;
        std::string error;
        if (!backend_->ReadPixels(shot)) {
            Log::Error("Screenshot not written: the ", backend_->Name(), " backend has no pixels");
        } else if (!shot.SavePng(screenshotPath_, &error)) {
            Log::Error("Screenshot not written to ", screenshotPath_, ": ", error);
        } else {
            Log::Info("Screenshot written: ", screenshotPath_);
        }
        // Cleared after a failure too: a request gets one attempt, not one per frame.
        screenshotPath_.clear();
    }
    backend_->EndFrame();
}

// Painters run in the order they were added, so later ones draw on top. The returned id is what
// RemoveOverlay takes; it is counted up and not given out again after a removal.
int Renderer::AddOverlay(OverlayPainter painter) {
    overlays_.emplace_back(nextOverlay_, std::move(painter));
    return nextOverlay_++;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void Renderer::EmitOverlays() {
    if (overlays_.empty()) return;
    overlayList_.Clear();
    // Painters draw; they do not add or remove painters (that happens between frames).
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].second(overlayList_);
    if (overlayList_.Batches().empty()) return;
    // The frame began with drawing kept to the viewport. This comes after Emit, so the sprites
    // keep that limit and only the overlays go beyond it.
    backend_->ClipToOutput();
    for (const DrawBatch& b : overlayList_.Batches()) {
        backend_->Draw(overlayList_.Vertices(), b);
        ++stats_.batches;
        stats_.quads += b.vertexCount / 4;
    }
}

// A mask in a group covers items at any depth within that group. The loop stops before the last
// node, which is the item's own and not a group.
bool Renderer::MaskApplies(const MaskItem& m, const Item& item) const {
    if (m.group == 0) return true;
    for (int i = 0; i + 1 < item.depth; ++i)
        if (item.nodes[i].sequence == m.group) return true;
    return false;
}

// Draws the pending unmasked batch, if any. Resetting it also clears its texture, so the next
// plain item starts a new batch at its own first vertex.
void Renderer::FlushPlain() {
    if (plain_.vertexCount > 0) {
        backend_->Draw(vertices_, plain_);
        ++stats_.batches;
    }
    plain_ = {};
}

// Draws the pending run of masked items. The run's first item speaks for all of them, since Emit
// ends a run when the mask mode or the innermost group changes.
void Renderer::FlushMasked() {
    if (!runFirst_) return;
    runMasks_.clear();
    for (const auto& m : maskItems_)
        if (MaskApplies(m, *runFirst_)) runMasks_.push_back(m.batch);
    bool inside = runFirst_->mask == static_cast<int>(SpriteMaskInteraction::VisibleInsideMask);
    if (runMasks_.empty()) {
        // No mask covers anything: inside shows nothing, outside shows everything.
        if (!inside)
            for (const auto& b : runBatches_) {
                backend_->Draw(vertices_, b);
                ++stats_.batches;
            }
    } else {
        // Rounded outwards to whole pixels with one to spare: x from 10.2 to 20.7 starts at 10 and
        // is 21 - 10 + 1 = 12 wide.
        int x0 = static_cast<int>(std::floor(runMinX_)), y0 = static_cast<int>(std::floor(runMinY_));
        ScreenRect bounds{x0, y0, static_cast<int>(std::ceil(runMaxX_)) - x0 + 1,
                          static_cast<int>(std::ceil(runMaxY_)) - y0 + 1};
        backend_->DrawMasked(vertices_, runBatches_, runMasks_, inside, bounds);
        ++stats_.batches;
    }
    runBatches_.clear();
    runFirst_ = nullptr;
}

// Copies the items' vertices from scratch_ into vertices_ in draw order, which puts neighbours
// side by side so that equal textures merge. At most one kind of batch is pending, plain or
// masked: an item of one kind first flushes the other, which keeps the sorted order on screen.
void Renderer::Emit() {
    plain_ = {};
    runFirst_ = nullptr;
    runBatches_.clear();
    if (recordOrder_) drawnOrder_.clear();
    for (int index : order_) {
        const Item& item = items_[size_t(index)];
        if (recordOrder_) drawnOrder_.emplace_back(item.object);
        int first = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), scratch_.begin() + item.firstVertex,
                         scratch_.begin() + item.firstVertex + item.vertexCount);
        ++stats_.sprites;
        stats_.quads += item.vertexCount / 4;
        if (item.mask == static_cast<int>(SpriteMaskInteraction::None)) {
            FlushMasked();
            if (plain_.texture != item.texture) {
                FlushPlain();
                plain_ = {item.texture, first, 0};
            }
            plain_.vertexCount += item.vertexCount;
            continue;
        }
        FlushPlain();
        if (runFirst_ && (runFirst_->mask != item.mask || runFirst_->innerGroup != item.innerGroup)) FlushMasked();
        if (!runFirst_) {
            // The pointer stays valid because items_ does not grow while the frame is put out.
            runFirst_ = &item;
            runMinX_ = item.minX;
            runMinY_ = item.minY;
            runMaxX_ = item.maxX;
            runMaxY_ = item.maxY;
        } else {
            runMinX_ = std::min(runMinX_, item.minX);
            runMinY_ = std::min(runMinY_, item.minY);
            runMaxX_ = std::max(runMaxX_, item.maxX);
            runMaxY_ = std::max(runMaxY_, item.maxY);
        }
        if (!runBatches_.empty() && runBatches_.back().texture == item.texture &&
            runBatches_.back().firstVertex + runBatches_.back().vertexCount == first)
            runBatches_.back().vertexCount += item.vertexCount;
        else
            runBatches_.push_back({item.texture, first, item.vertexCount});
    }
    FlushMasked();
    FlushPlain();
}

// ---- draw sources ---------------------------------------------------------------------

void DrawList::Begin(const Texture& texture) {
    // Ends the previous piece before first_ is taken, since a culled piece shrinks scratch_.
    // Beginning again with the same texture still makes a separate piece.
    End();
    texture_ = &texture;
    first_ = static_cast<int>(renderer_.scratch_.size());
}

void DrawList::Quad(const DrawVertex& tl, const DrawVertex& tr, const DrawVertex& bl, const DrawVertex& br) {
    // Corners given before the first Begin are ignored, as they would belong to no piece.
    if (!texture_) return;
    auto& out = renderer_.scratch_;
    out.push_back(tl);
    out.push_back(tr);
    out.push_back(bl);
    out.push_back(br);
}

void DrawList::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    // A quad whose second and fourth corners meet. Backends copy a quad whose first edges run
    // along the axes as a rectangle, so such a triangle starts at another corner.
    bool alongAxes = std::fabs(a.position.y - b.position.y) < 1e-3f && std::fabs(a.position.x - c.position.x) < 1e-3f;
    if (alongAxes) Quad(b, c, a, c);
    else Quad(a, b, c, b);
}

// Hands the finished piece to the renderer as one item. Clearing texture_ makes a second call do
// nothing, so Begin and DrawFrame can both call it freely.
void DrawList::End() {
    if (!texture_ || !source_) return;
    const int count = static_cast<int>(renderer_.scratch_.size()) - first_;
    DrawSource& s = *source_;
    int layer = s.layerCache_.Resolve(s.sortingLayerName, renderer_.layers_, s.TypeName().c_str(), s.GetObject().Name());
    Renderer::SortNode own{layer, s.sortingOrder, renderer_.Depth(s.GetTransform().Position()), s.Sequence()};
    // An empty piece queues nothing and uses up no piece number.
    if (count > 0)
        renderer_.AddItem(s.GetObject(), own, texture_, first_, count, static_cast<int>(SpriteMaskInteraction::None),
                          piece_++, framing_);
    texture_ = nullptr;
}

// Taken once at construction, so disabling and enabling a source does not change its place among
// equals.
DrawSource::DrawSource() : sequence_(NextDrawSequence()) {}

void DrawSource::OnEnable() {
    if (World* world = GetObject().GetWorld()) world->GetModule<Renderer>().Add(*this);
}

void DrawSource::OnDisable() {
    // The renderer is only looked up, and may be missing; there is then no registry to leave.
    if (World* world = GetObject().GetWorld())
        if (Renderer* renderer = world->FindModule<Renderer>()) renderer->Remove(*this);
}

}  // namespace Orvel
