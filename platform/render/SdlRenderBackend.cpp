/*
 * Draws textured quads through an SDL renderer that a subclass hands over. BeginFrame must come
 * first in a frame, since it sets the viewport that DrawMasked clips to and restores. Draw and
 * DrawMasked both feed batches to Submit, which finds the SDL copy of the texture and chooses a
 * rectangle copy or triangles for each quad. DrawMasked aims Submit at offscreen targets, then
 * lays the result over the frame and leaves the default target selected. While no renderer is set,
 * the drawing calls return at once and the output size is 0. SDL textures stay cached by id until
 * a sweep in EndFrame finds their owners gone.
 */
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace Orvel {

SdlRenderBackend::~SdlRenderBackend() { DestroyResources(); }

void SdlRenderBackend::SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

// Textures belong to the renderer, so they go before it. Every pointer and the cache are cleared,
// so a second call finds nothing to free: a subclass may call this in its destructor and the base
// destructor then repeats it harmlessly.
void SdlRenderBackend::DestroyResources() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    for (SDL_Texture** t : {&coverage_, &colour_, &keep_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    // Zero sizes go with the null targets, so a later EnsureTargets starts from the size asked for
    // and not from the old one.
    targetW_ = targetH_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

int SdlRenderBackend::OutputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::OutputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Clamps first, so colours beyond 0 to 1 cannot wrap in the cast; the added half rounds to
// nearest: 0.55 gives 140.25 + 0.5, cut to 140.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void SdlRenderBackend::BeginFrame(Color clear, ScreenRect viewport) {
    if (!renderer_) return;
    viewport_ = viewport;
    // The target and clip are reset first, because the black must reach the whole output. The
    // viewport is then filled with the clear colour and becomes the clip, so sprites cannot spill
    // onto the black bars around it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect vp{viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderFillRect(renderer_, &vp);
    SDL_RenderSetClipRect(renderer_, &vp);
}

void SdlRenderBackend::ClipToOutput() {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The stored viewport widens with the clip, because DrawMasked cuts its bounds to it and sets
    // the clip from it again; otherwise a masked draw would bring the camera's rectangle back.
    viewport_ = {0, 0, OutputWidth(), OutputHeight()};
}

// Uploads a texture at its first use and returns the cached copy from then on, so pixels changed
// later under the same id are not picked up. Returns null when the upload failed.
SDL_Texture* SdlRenderBackend::TextureFor(const Texture& texture) {
    auto it = textures_.find(texture.Id());
    if (it != textures_.end()) return it->second.texture;
    const Image& px = texture.Pixels();
    SDL_Texture* made = nullptr;
    // This surface only borrows the image's memory, and the const_cast is there because SDL takes
    // a non-const pointer; the pixels are just read while converting.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.Data()), px.Width(),
                                                                  px.Height(), 32, px.Width() * 4,
                                                                  SDL_PIXELFORMAT_RGBA32)) {
        // ARGB8888 is the frame's own format: SDL's fast blending blitters take it.
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
            if (made) SDL_UpdateTexture(made, nullptr, argb->pixels, argb->pitch);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surface);
    }
    if (!made) {
        Log::Error("Failed to upload texture '", texture.Name(), "': ", SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SmoothScaling() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    // A failed upload is stored too, as null, so the error is logged once and not at every draw.
    // The weak pointer lets PruneTextures see when the owner is gone without keeping it alive.
    textures_.emplace(texture.Id(), CachedTexture{texture.weak_from_this(), made});
    return made;
}

namespace {

struct ClipVertex {
    Vec2 p;
    Vec2 uv;
};

// Keeps the part of a convex polygon on the inner side of one edge (Sutherland-Hodgman).
int ClipAgainst(const ClipVertex* in, int n, ClipVertex* out, int axis, float bound, bool keepBelow) {
    auto inside = [&](const ClipVertex& q) {
        float c = axis == 0 ? q.p.x : q.p.y;
        return keepBelow ? c <= bound : c >= bound;
    };
    // Walks the edges a to b and writes at most one point more than it read for a convex polygon.
    // An empty input skips the loop, so the modulo never sees n = 0.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) {
            float ca = axis == 0 ? a.p.x : a.p.y, cb = axis == 0 ? b.p.x : b.p.y;
            // The ends lie on different sides, so cb - ca is not zero. From x = -3 to x = 5 with
            // the bound at -1, t is 2 / 8 = 0.25, and the texture coordinate moves a quarter of
            // the way too.
            float t = (bound - ca) / (cb - ca);
            out[m++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return m;
}

}  // namespace

void SdlRenderBackend::ClipQuadToOutput(const DrawVertex* v, const Vec2* p, SDL_Color c) {
    // Around the quad: top-left, top-right, bottom-right, bottom-left.
    ClipVertex a[8] = {{p[0], v[0].uv}, {p[1], v[1].uv}, {p[3], v[3].uv}, {p[2], v[2].uv}};
    // Each of the four cuts can add one corner to the quad's four, so eight places are enough. The
    // bounds lie one pixel outside the output, which keeps the cut edges out of sight.
    ClipVertex b[8];
    const float w = float(OutputWidth()) + 1, h = float(OutputHeight()) + 1;
    int n = ClipAgainst(a, 4, b, 0, -1, false);
    n = ClipAgainst(b, n, a, 0, w, true);
    n = ClipAgainst(a, n, b, 1, -1, false);
    n = ClipAgainst(b, n, a, 1, h, true);
    if (n < 3) return;
    std::vector<SDL_Vertex>& out = sdlVertices_;
    int base = int(out.size());
    for (int i = 0; i < n; ++i) out.push_back({{a[i].p.x, a[i].p.y}, c, {a[i].uv.x, a[i].uv.y}});
    // A fan from the first corner, valid because the polygon is convex: five corners give 0-1-2,
    // 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

// Draws one batch into the current render target, with offset subtracted from the positions to
// reach a target's own coordinates. White and Black replace the colour but keep the vertex alpha.
// Vertices come in fours, ordered top-left, top-right, bottom-left, bottom-right; a remainder is
// ignored, so 10 vertices make 2 quads.
void SdlRenderBackend::Submit(std::span<const DrawVertex> vertices, const DrawBatch& batch, Tint tint, Vec2 offset) {
    if (!batch.texture || batch.vertexCount < 4) return;
    SDL_Texture* texture = TextureFor(*batch.texture);
    if (!texture) return;
    const float texW = float(batch.texture->Width()), texH = float(batch.texture->Height());
    int quads = batch.vertexCount / 4;
    sdlVertices_.clear();
    indices_.clear();
    auto colourOf = [tint](const DrawVertex& v) -> SDL_Color {
        switch (tint) {
            case Tint::White: return {255, 255, 255, v.color.a};
            case Tint::Black: return {0, 0, 0, v.color.a};
            default: return {v.color.r, v.color.g, v.color.b, v.color.a};
        }
    };
    const bool opaque = batch.texture->Opaque();
    auto flushTriangles = [&] {
        if (sdlVertices_.empty()) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // turned edges are cut by blending
        SDL_RenderGeometry(renderer_, texture, sdlVertices_.data(), int(sdlVertices_.size()), indices_.data(),
                           int(indices_.size()));
        sdlVertices_.clear();
        indices_.clear();
    };
    for (int q = 0; q < quads; ++q) {
        const DrawVertex* v = &vertices[size_t(batch.firstVertex + q * 4)];
        Vec2 p[4];
        for (int k = 0; k < 4; ++k) p[k] = v[k].position - offset;
        SDL_Color c = colourOf(v[0]);
        // Upright means the top edge is level and the left edge vertical, within a thousandth of a
        // pixel. Upright and huge quads take the first corner's colour for the whole quad; turned
        // ones keep a colour per corner.
        bool upright = std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[0].x - p[2].x) < 1e-3f;
        constexpr float kFar = 16384.0f;
        bool huge = false;
        for (const Vec2& q : p) huge = huge || std::fabs(q.x) > kFar || std::fabs(q.y) > kFar;
        if (huge) {
            // Cut to the output first, texture coordinates with it: SDL's fill misdraws
            // coordinates this far out, and whole texels could not express the cut.
            ClipQuadToOutput(v, p, c);
            continue;
        }
        if (upright) {
            // Upright quads (flipped or not) are rectangle copies: SDL's blitters are many times
            // faster than its triangle fill, and whole-pixel edges stay crisp.
            flushTriangles();
            // Edges are rounded, not sizes, so neighbours sharing an edge at 10.4 both put it at
            // 10 and leave no gap.
            int x0 = int(std::lround(std::min(p[0].x, p[1].x))), x1 = int(std::lround(std::max(p[0].x, p[1].x)));
            int y0 = int(std::lround(std::min(p[0].y, p[2].y))), y1 = int(std::lround(std::max(p[0].y, p[2].y)));
            float su0 = std::min(v[0].uv.x, v[1].uv.x) * texW, su1 = std::max(v[0].uv.x, v[1].uv.x) * texW;
            float sv0 = std::min(v[0].uv.y, v[2].uv.y) * texH, sv1 = std::max(v[0].uv.y, v[2].uv.y) * texH;
            SDL_Rect src{int(std::lround(su0)), int(std::lround(sv0)), int(std::lround(su1 - su0)),
                         int(std::lround(sv1 - sv0))};
            SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            int flip = SDL_FLIP_NONE;
            // Mirrored positions and mirrored texture coordinates cancel out; only one of the two
            // being reversed turns the picture, as src and dst were both sorted to positive sizes
            // above.
            if ((p[1].x < p[0].x) != (v[1].uv.x < v[0].uv.x)) flip |= SDL_FLIP_HORIZONTAL;
            if ((p[2].y < p[0].y) != (v[2].uv.y < v[0].uv.y)) flip |= SDL_FLIP_VERTICAL;
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            // An opaque picture drawn opaque overwrites: a plain copy, no blending per pixel.
            SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
            continue;
        }
        int base = int(sdlVertices_.size());
        for (int k = 0; k < 4; ++k) sdlVertices_.push_back({{p[k].x, p[k].y}, colourOf(v[k]), {v[k].uv.x, v[k].uv.y}});
        // A quarter turn is axis-aligned too; SDL takes such triangles for a rectangle and
        // loses the turn, so the first corner moves a hundredth of a pixel off the axis.
        if (std::fabs(p[0].x - p[1].x) < 1e-3f && std::fabs(p[0].y - p[2].y) < 1e-3f)
            sdlVertices_[size_t(base)].position.x += 0.01f;
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    flushTriangles();
    // The SDL texture is shared by later batches, so its blend mode and tint go back to neutral.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderBackend::Draw(std::span<const DrawVertex> vertices, const DrawBatch& batch) {
    if (renderer_) Submit(vertices, batch, Tint::Own, {});
}

// Targets only grow, so runs of varying size do not recreate them each time. With 300x100 held, a
// request for 200x150 makes 300x150, and callers use just the top-left part they need.
bool SdlRenderBackend::EnsureTargets(int w, int h) {
    if (coverage_ && w <= targetW_ && h <= targetH_) return true;
    for (SDL_Texture** t : {&coverage_, &colour_, &keep_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    targetW_ = std::max(w, targetW_);
    targetH_ = std::max(h, targetH_);
    for (SDL_Texture** t : {&coverage_, &colour_, &keep_}) {
        *t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
        if (!*t) {
            Log::Error("Failed to make a mask target: ", SDL_GetError());
            return false;
        }
    }
    return true;
}

void SdlRenderBackend::ClearTarget(SDL_Texture* target, uint8_t value, ScreenRect rect) {
    SDL_SetRenderTarget(renderer_, target);
    // Only the part in use is filled, and the clip stays on it, so the draws that follow cannot
    // touch the rest of a larger target.
    SDL_Rect r{0, 0, rect.w, rect.h};
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, value, value, value, 255);
    SDL_RenderFillRect(renderer_, &r);
}

// With q the coverage that shows content (the masks' alpha inside, its complement outside),
// content colour c and alpha a, the frame f becomes f (1 - a q) + c a q:
//   colour = (c a over black) * q          keep = (1 - a) * q + (1 - q)
//   frame  = frame * keep + colour
void SdlRenderBackend::DrawMasked(std::span<const DrawVertex> vertices, std::span<const DrawBatch> content,
                                  std::span<const DrawBatch> masks, bool visibleInside, ScreenRect bounds) {
    if (!renderer_ || content.empty()) return;
    // Works on the overlap of bounds and viewport: bounds from 100 to 300 with a viewport starting
    // at 150 need a target 150 wide. An empty overlap draws nothing.
    int x0 = std::max(bounds.x, viewport_.x), y0 = std::max(bounds.y, viewport_.y);
    int x1 = std::min(bounds.x + bounds.w, viewport_.x + viewport_.w);
    int y1 = std::min(bounds.y + bounds.h, viewport_.y + viewport_.h);
    if (x1 <= x0 || y1 <= y0) return;
    ScreenRect rect{x0, y0, x1 - x0, y1 - y0};
    if (!EnsureTargets(rect.w, rect.h)) return;
    Vec2 offset{float(rect.x), float(rect.y)};
    SDL_Rect local{0, 0, rect.w, rect.h};

    auto drawCoverage = [&](bool showWhereMasked) {
        // White where content shows: masks drawn white on black, or black on white.
        ClearTarget(coverage_, showWhereMasked ? 0 : 255, rect);
        for (const auto& m : masks) Submit(vertices, m, showWhereMasked ? Tint::White : Tint::Black, offset);
    };
    auto modulate = [&](SDL_Texture* target, SDL_Texture* by, SDL_BlendMode mode) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetClipRect(renderer_, &local);
        SDL_SetTextureBlendMode(by, mode);
        SDL_RenderCopy(renderer_, by, &local, &local);
    };

    drawCoverage(visibleInside);
    ClearTarget(colour_, 0, rect);
    for (const auto& b : content) Submit(vertices, b, Tint::Own, offset);
    modulate(colour_, coverage_, SDL_BLENDMODE_MOD);
    ClearTarget(keep_, 255, rect);
    for (const auto& b : content) Submit(vertices, b, Tint::Black, offset);
    modulate(keep_, coverage_, SDL_BLENDMODE_MOD);
    // The coverage target is redrawn as 1 - q, so this must wait until both multiplications by q
    // are done. Overlapping masks still agree: two of alpha 0.5 give q = 0.75 and a complement of
    // 0.25.
    drawCoverage(!visibleInside);
    modulate(keep_, coverage_, SDL_BLENDMODE_ADD);

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderSetClipRect(renderer_, &vp);
    SDL_Rect dst{rect.x, rect.y, rect.w, rect.h};
    // Multiplying comes before adding, or the new content would be dimmed as well. With a = 0.5
    // and q = 1 the frame is halved and half of c added; with q = 0, keep is 1 and colour 0, so
    // the frame is unchanged.
    SDL_SetTextureBlendMode(keep_, SDL_BLENDMODE_MOD);
    SDL_RenderCopy(renderer_, keep_, &local, &dst);
    SDL_SetTextureBlendMode(colour_, SDL_BLENDMODE_ADD);
    SDL_RenderCopy(renderer_, colour_, &local, &dst);
}

void SdlRenderBackend::PruneTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderBackend::EndFrame() {
    // Textures whose owners are gone are let go now and then, not every frame.
    if (++frame_ % 120 == 0) PruneTextures();
}

bool SdlRenderBackend::ReadPixels(Image& out) {
    if (!renderer_) return false;
    int w = OutputWidth(), h = OutputHeight();
    if (w <= 0 || h <= 0) return false;
    SDL_SetRenderTarget(renderer_, nullptr);
    // The clip is lifted for the read and stays off until a later call sets it, such as
    // BeginFrame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    out.Reset(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), w * 4) != 0) {
        Log::Error("Failed to read the frame: ", SDL_GetError());
        return false;
    }
    for (int i = 0; i < w * h; ++i) out.Data()[size_t(i) * 4 + 3] = 255;  // the frame is opaque
    return true;
}

}  // namespace Orvel
