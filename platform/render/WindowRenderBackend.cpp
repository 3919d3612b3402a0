/*
 * Opens a desktop window through SDL, gives it a renderer and presents each finished frame in it.
 * Open places the window from the display's usable area, corrects that once the decorations are
 * known, and only then shows it and hands the renderer to the base class. Each successful start of
 * SDL's video subsystem is matched by one quit: in DisplayAvailable, on Open's failure paths or in
 * the destructor, which takes a set window_ as the sign that a start is still held.
 */
#include "platform/render/WindowRenderBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"

namespace Orvel {

bool WindowRenderBackend::DisplayAvailable() {
    // Without a display server to talk to, asking SDL would only make it try (and print) in vain.
    auto set = [](const char* name) {
        // A variable set to an empty value counts as not set.
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                SDL_GetNumVideoDisplays() > 0;
    // SDL counts the starts of a subsystem, so this undoes only the one above and leaves an open
    // window's video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

namespace {

// Falls back from the area without panels to the whole display and then to a fixed size, so the
// caller gets a rectangle with a positive area.
WindowRect UsableBounds() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.x, r.y, r.w, r.h};
    if (SDL_GetDisplayBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.x, r.y, r.w, r.h};
    return {0, 0, 1024, 768};
}

}  // namespace

std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Open(const std::string& title, WindowRequest request) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Failed to start SDL video: ", SDL_GetError());
        return nullptr;
    }
    const WindowRect usable = UsableBounds();
    WindowRect place = PlaceWindow(usable, {}, request);
    if (request.width > 0 && (place.w != request.width || place.h != request.height))
        Log::Warning("A ", request.width, "x", request.height, " window does not fit the display (", usable.w, "x",
                     usable.h, " usable); opening ", place.w, "x", place.h);
    std::unique_ptr<WindowRenderBackend> backend(new WindowRenderBackend());
    // The window stays hidden until it has its final place, so the correction for the borders is
    // not seen as a jump.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend->window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!backend->window_) {
        Log::Error("Failed to open the window: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!request.fullscreen) {
        // The decorations are known only once the window exists; make room for them too.
        WindowBorders b;
        if (SDL_GetWindowBordersSize(backend->window_, &b.top, &b.left, &b.bottom, &b.right) == 0 &&
            (b.top | b.left | b.bottom | b.right) != 0) {
            const WindowRect bordered = PlaceWindow(usable, b, request);
            if (bordered != place) {
                place = bordered;
                SDL_SetWindowSize(backend->window_, place.w, place.h);
                SDL_SetWindowPosition(backend->window_, place.x, place.y);
            }
        }
    }
    SDL_ShowWindow(backend->window_);
    SDL_Renderer* renderer = SDL_CreateRenderer(backend->window_, -1,
                                                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("Failed to make the window's renderer: ", SDL_GetError());
        SDL_DestroyWindow(backend->window_);
        // Must be cleared before returning: the backend is destroyed on the way out, and its
        // destructor would otherwise destroy the window and quit the subsystem a second time.
        backend->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    // Asks the renderer itself, since the software fallback is requested without vsync.
    backend->vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    backend->SetRenderer(renderer);
    return backend;
}

WindowRenderBackend::~WindowRenderBackend() {
    // The base class's resources go first, while the window still exists.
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
