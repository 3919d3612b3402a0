#include "app/Display.h"

#include <SDL.h>

#include "platform/input/SdlTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/WindowRenderBackend.h"

namespace Orvel::App {

Display Display::Open(World& world, const Options& options) {
    Display display;
    Renderer& renderer = world.GetModule<Renderer>();
    renderer.Layers().Set({"Background", "Default", "Items", "Front"});
    if (!options.headless && WindowRenderBackend::DisplayAvailable()) {
        SdlTouchSource::ConfigureHints();
        WindowRequest request{options.windowWidth, options.windowHeight, options.fullscreen};
        if (auto window = WindowRenderBackend::Open("Orvel", request)) {
            renderer.SetBackend(std::move(window));
            TouchInput::Of(world).UseSdlTouches();
            display.windowed = true;
            return display;
        }
        Log::Warning("No window could be opened; running headless");
    }
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(2048, 1536));
    return display;
}

void Display::PaceFrame(double frameSeconds) {
    if (!windowed) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t frameTicks = static_cast<uint64_t>(frameSeconds * static_cast<double>(frequency));
    uint64_t now = SDL_GetPerformanceCounter();
    // Frames are due at fixed times; one that ran late (a stall, a dragged window) starts the
    // count again instead of being caught up with a burst of frames.
    if (nextFrameCounter_ == 0 || now > nextFrameCounter_ + frameTicks) {
        nextFrameCounter_ = now + frameTicks;
        return;
    }
    while (now < nextFrameCounter_) {
        const uint64_t waitMs = (nextFrameCounter_ - now) * 1000 / frequency;
        // Sleep most of the wait; the last part of a millisecond is given up to the scheduler too.
        SDL_Delay(waitMs > 1 ? static_cast<uint32_t>(waitMs - 1) : 1);
        now = SDL_GetPerformanceCounter();
    }
    nextFrameCounter_ += frameTicks;
}

bool Display::PumpEvents(World& world) {
    if (!windowed) return true;
    bool open = true;
    TouchInput& touches = TouchInput::Of(world);
    const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        quitKeys_.HandleEvent(event, now);
        touches.HandleEvent(event);
    }
    return open && !quitKeys_.QuitRequested(now);
}

}  // namespace Orvel::App
