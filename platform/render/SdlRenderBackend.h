#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace Orvel {

// Drawing through an SDL_Renderer, shared by the window and the software backends.
// Masks are composed in three offscreen targets with the blend modes every SDL renderer has
// (blend, add, modulate), so the software renderer shows them the same as a window.
class SdlRenderBackend : public IRenderBackend {
public:
    ~SdlRenderBackend() override;

    int OutputWidth() const override;
    int OutputHeight() const override;
    void BeginFrame(Color clear, ScreenRect viewport) override;
    void Draw(std::span<const DrawVertex> vertices, const DrawBatch& batch) override;
    void DrawMasked(std::span<const DrawVertex> vertices, std::span<const DrawBatch> content,
                    std::span<const DrawBatch> masks, bool visibleInside, ScreenRect bounds) override;
    void ClipToOutput() override;
    void EndFrame() override;
    bool ReadPixels(Image& out) override;

protected:
    SdlRenderBackend() = default;
    // Takes the renderer; subclasses call this once it exists.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return renderer_; }
    void DestroyResources();
    // Scaled sprites sample linearly (windows) or take the nearest texel (software: cheaper).
    virtual bool SmoothScaling() const { return false; }

private:
    struct CachedTexture {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
    };
    enum class Tint { Own, White, Black };

    SDL_Texture* TextureFor(const Texture& texture);
    void Submit(std::span<const DrawVertex> vertices, const DrawBatch& batch, Tint tint, Vec2 offset);
    // Adds the part of a quad (corners p, texture order) inside the output to the triangle list.
    void ClipQuadToOutput(const DrawVertex* v, const Vec2* p, SDL_Color c);
    bool EnsureTargets(int w, int h);
    void ClearTarget(SDL_Texture* target, uint8_t value, ScreenRect rect);
    void PruneTextures();

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> indices_;
    SDL_Texture* coverage_ = nullptr;  // mask coverage q, later 1 - q
    SDL_Texture* colour_ = nullptr;    // premultiplied content times q
    SDL_Texture* keep_ = nullptr;      // 1 - content alpha times q: how much of the frame stays
    int targetW_ = 0, targetH_ = 0;
    ScreenRect viewport_;
    uint32_t frame_ = 0;
};

}  // namespace Orvel
