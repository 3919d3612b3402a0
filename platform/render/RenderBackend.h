#pragma once
#include <span>

#include "platform/camera/Screen.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/render/ViewFraming.h"

namespace Orvel {

// One corner of a drawn quad, in output pixels; uv in fractions of the texture, v down.
struct DrawVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

// Consecutive quads (four vertices each: top-left, top-right, bottom-left, bottom-right of
// the texture region) that share a texture.
struct DrawBatch {
    const Texture* texture = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
};

// Where frames go. The renderer sorts and builds the quads; a backend only puts them out.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual const char* Name() const = 0;
    // Size of the output in pixels (0 x 0 when there is none).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // Whether the output's size is the Screen's (touch positions and camera conversions use it).
    virtual bool SetsScreenSize() const { return true; }
    // Clears the output black and the viewport with the colour; drawing is kept to the viewport.
    virtual void BeginFrame(Color clear, ScreenRect viewport) = 0;
    virtual void Draw(std::span<const DrawVertex> vertices, const DrawBatch& batch) = 0;
    // Draws the content batches where the masks cover (or where they do not), within bounds.
    virtual void DrawMasked(std::span<const DrawVertex> vertices, std::span<const DrawBatch> content,
                            std::span<const DrawBatch> masks, bool visibleInside, ScreenRect bounds) = 0;
    // Lets what follows draw anywhere on the output, outside the viewport too (the UI).
    virtual void ClipToOutput() {}
    // Shows the frame (windows) or keeps it for reading (software).
    virtual void EndFrame() = 0;
    // The pixels of the frame being drawn or last drawn; false when the backend has none.
    virtual bool ReadPixels(Image& out) = 0;
};

// Draws nothing; counts what it was given (headless tests that need no pixels). Its output
// is as large as the Screen, which tests set as they need.
class NullRenderBackend final : public IRenderBackend {
public:
    const char* Name() const override { return "none"; }
    int OutputWidth() const override { return Screen::Width(); }
    int OutputHeight() const override { return Screen::Height(); }
    bool SetsScreenSize() const override { return false; }
    void BeginFrame(Color, ScreenRect) override { quads = 0; }
    void Draw(std::span<const DrawVertex>, const DrawBatch& batch) override { quads += batch.vertexCount / 4; }
    void DrawMasked(std::span<const DrawVertex>, std::span<const DrawBatch> content, std::span<const DrawBatch>, bool,
                    ScreenRect) override {
        for (const auto& b : content) quads += b.vertexCount / 4;
    }
    void EndFrame() override { ++frames; }
    bool ReadPixels(Image&) override { return false; }

    int quads = 0;   // in the current or last frame
    int frames = 0;
};

}  // namespace Orvel
