#include "platform/render/WindowRenderBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"

namespace Orvel {

bool WindowRenderBackend::DisplayAvailable() {
    // Without a display server to talk to, asking SDL would only make it try (and print) in vain.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Failed to start SDL video: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowRenderBackend> backend(new WindowRenderBackend());
    backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!backend->window_) {
        Log::Error("Failed to open the window: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(backend->window_, -1,
                                                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("Failed to make the window's renderer: ", SDL_GetError());
        SDL_DestroyWindow(backend->window_);
        backend->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    backend->SetRenderer(renderer);
    return backend;
}

WindowRenderBackend::~WindowRenderBackend() {
    DestroyResources();
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void WindowRenderBackend::EndFrame() {
    SdlRenderBackend::EndFrame();
    if (Renderer()) SDL_RenderPresent(Renderer());
}

}  // namespace Orvel
