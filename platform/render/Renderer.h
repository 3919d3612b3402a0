#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/ViewFraming.h"
#include "platform/scene/Ref.h"
#include "platform/world/World.h"

namespace Orvel {

class SpriteRenderer;
class SpriteMask;
class SortingGroup;
class DrawSource;
class DrawList;

// Draws every enabled sprite renderer of the world once a frame, at the Draw stage, through
// one backend (none until one is set).
class Renderer : public WorldModule {
public:
    static constexpr int kMaxGroupDepth = 8;  // sorting groups nested deeper sort as the outer ones

    struct Stats {
        int sprites = 0;   // renderers drawn
        int culled = 0;    // renderers outside the view
        int quads = 0;
        int batches = 0;   // backend draw calls, masked runs included
    };

    explicit Renderer(World& world);
    ~Renderer() override;

    void SetBackend(std::unique_ptr<IRenderBackend> backend);
    IRenderBackend& Backend() { return *backend_; }
    SortingLayers& Layers() { return layers_; }
    const SortingLayers& Layers() const { return layers_; }
    void SetClearColor(Color c) { clearColor_ = c; }
    Color ClearColor() const { return clearColor_; }

    // The view when the world has no main camera: the world point at the centre of the output
    // and half the visible height. With a camera, the camera gives the view.
    void SetView(Vec2 center, float orthographicSize = ViewFraming::kReferenceOrthographicSize);
    Vec2 ViewCenter() const { return viewCenter_; }
    // The axis along which sprites of one layer and order are drawn back to front: the main
    // camera's, or this one without a camera.
    Vec3 SortAxis() const;
    void SetSortAxis(Vec3 axis) { sortAxis_ = axis; }
    float OrthographicSize() const { return orthographicSize_; }
    // Where the world shows on the backend's output now.
    ViewFraming Framing() const;

    // Draws a frame now (the Draw stage calls this).
    void DrawFrame();
    // The pixels of the last frame (software backend; a window's are read at the next frame).
    bool CaptureFrame(Image& out);
    // Writes the next drawn frame to a PNG file.
    void RequestScreenshot(std::string path);
    bool ScreenshotPending() const { return !screenshotPath_.empty(); }
    const Stats& LastStats() const { return stats_; }
    // What was drawn in the last frame, back to front (an object once per piece it drew), while
    // recording is on (tests).
    void RecordDrawOrder(bool on) { recordOrder_ = on; }
    const std::vector<Ref<SceneObject>>& DrawnOrder() const { return drawnOrder_; }
    // Depth along this frame's sort axis: the greater, the farther back.
    float Depth(Vec3 p) const { return p.x * frameSortAxis_.x + p.y * frameSortAxis_.y + p.z * frameSortAxis_.z; }

    // Painters of what lies over the world (the UI), called in order of adding after the sprites,
    // each frame. The output is the whole backend output, not only the camera's viewport.
    using OverlayPainter = std::function<void(OverlayList&)>;
    int AddOverlay(OverlayPainter painter);
    void RemoveOverlay(int id);

    // Called by the components as they are enabled and disabled.
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);
    void Add(SpriteMask& mask);
    void Remove(SpriteMask& mask);
    void Add(DrawSource& source);
    void Remove(DrawSource& source);
    void Add(SortingGroup& group);
    void Remove(SortingGroup& group);

private:
    friend class DrawList;
    struct SortNode {
        int layer;
        int order;
        float z;
        uint64_t sequence;
    };
    struct Item {
        SortNode nodes[kMaxGroupDepth + 1];
        int depth;
        const Texture* texture;
        int firstVertex;
        int vertexCount;
        int mask;              // SpriteMaskInteraction
        SceneObject* object;   // what drew it, for this frame only
        uint64_t innerGroup;   // sequence of the innermost sorting group, 0 for none
        int piece;             // order among the pieces of one draw source
        float minX, minY, maxX, maxY;
    };
    struct MaskItem {
        uint64_t group;
        DrawBatch batch;
    };

    bool Collect(SpriteRenderer& r, const ViewFraming& f);
    bool AddItem(SceneObject& object, const SortNode& own, const Texture* texture, int first, int count, int mask,
                 int piece, const ViewFraming& f);
    int BuildChain(SceneObject& object, const SortNode& own, SortNode* nodes);
    void Emit();
    void EmitOverlays();
    void FrameTheCamera();
    void FlushPlain();
    void FlushMasked();
    bool MaskApplies(const MaskItem& m, const Item& item) const;
    void AppendQuads(const Sprite& sprite, const Transform& t, Vec2 drawn, bool tiled, bool flipX, bool flipY,
                     Color32 color, const ViewFraming& f, std::vector<DrawVertex>& out);

    World& world_;
    World::HookId hook_ = 0;
    std::unique_ptr<IRenderBackend> backend_;
    SortingLayers layers_;
    Color clearColor_{0.55f, 0.8f, 0.95f, 1.0f};
    Vec2 viewCenter_{};
    Vec3 sortAxis_{0, 1, 1};
    Vec3 frameSortAxis_{0, 1, 1};
    std::vector<Ref<SceneObject>> drawnOrder_;
    bool recordOrder_ = false;
    float orthographicSize_ = ViewFraming::kReferenceOrthographicSize;
    std::string screenshotPath_;
    Stats stats_;
    bool warnedDepth_ = false;
    ViewRect framedRect_{0, 0, 1, 1};  // the camera rectangle this renderer set last

    std::vector<std::pair<int, OverlayPainter>> overlays_;
    int nextOverlay_ = 1;
    OverlayList overlayList_;

    std::vector<Ref<SpriteRenderer>> renderers_;
    std::vector<Ref<SpriteMask>> masks_;
    std::vector<Ref<DrawSource>> sources_;
    std::vector<Ref<SortingGroup>> groups_;
    // Per-frame buffers, kept between frames so steady frames allocate nothing.
    std::vector<Item> items_;
    std::vector<int> order_;
    std::vector<MaskItem> maskItems_;
    std::vector<DrawVertex> scratch_;
    std::vector<DrawVertex> vertices_;
    std::vector<DrawBatch> runBatches_;
    std::vector<DrawBatch> runMasks_;
    // The objects whose first sorting group is enabled, sorted; valid within one frame.
    std::vector<const SceneObject*> groupOwners_;
    DrawBatch plain_;
    const Item* runFirst_ = nullptr;
    float runMinX_ = 0, runMinY_ = 0, runMaxX_ = 0, runMaxY_ = 0;
};

}  // namespace Orvel
