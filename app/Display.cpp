#include "app/Display.h"

#include <SDL.h>

#include "platform/input/SdlTouchSource.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/WindowRenderBackend.h"

namespace Orvel::App {

namespace {
constexpr int kWindowWidth = 1024;  // half the reference size
constexpr int kWindowHeight = 768;
}  // namespace

Display Display::Open(World& world, const Options& options) {
    Display display;
    Renderer& renderer = world.GetModule<Renderer>();
    renderer.Layers().Set({"Background", "Default", "Items", "Front"});
    if (!options.headless && WindowRenderBackend::DisplayAvailable()) {
        SdlTouchSource::ConfigureHints();
        if (auto window = WindowRenderBackend::Open("Orvel", kWindowWidth, kWindowHeight)) {
            renderer.SetBackend(std::move(window));
            display.touches = &TouchInput::Of(world).UseSdlTouches();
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
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t frameTicks = static_cast<uint64_t>(frameSeconds * frequency);
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastFrameCounter_ != 0 && now - lastFrameCounter_ < frameTicks) {
        const double waitMs = static_cast<double>(frameTicks - (now - lastFrameCounter_)) * 1000.0 / frequency;
        if (waitMs >= 1.0) SDL_Delay(static_cast<uint32_t>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    lastFrameCounter_ = now;
}

bool Display::PumpEvents(World&) {
    if (!windowed) return true;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (touches) touches->HandleEvent(event);
    }
    return open;
}

}  // namespace Orvel::App
