/*
 * Gives the shared SDL drawing code a renderer that paints into a surface in memory. If either
 * creation step fails, no surface is kept and no renderer is set, so Valid reports false and
 * drawing does nothing.
 */
#include "platform/render/SoftwareRenderBackend.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace Orvel {

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error("Failed to make the software frame: ", SDL_GetError());
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        Log::Error("Failed to make the software renderer: ", SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return;
    }
    SetRenderer(renderer);
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
    // The renderer draws into the surface, so it must be destroyed first.
    DestroyResources();
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace Orvel
