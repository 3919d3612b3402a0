#pragma once
#include <memory>
#include <string>

#include "platform/render/SdlRenderBackend.h"
#include "platform/render/WindowPlacement.h"

struct SDL_Window;

namespace Orvel {

// A desktop window with SDL's best renderer (falling back to its software one), synced to the
// display where the renderer can do that. The window is placed by PlaceWindow on the first display.
class WindowRenderBackend final : public SdlRenderBackend {
public:
    // Empty when there is no display or the window cannot be made (the reason is logged).
    static std::unique_ptr<WindowRenderBackend> Open(const std::string& title, WindowRequest request = {});
    // Whether a window can be opened here: a video driver other than the offscreen and dummy ones.
    static bool DisplayAvailable();

    ~WindowRenderBackend() override;
    const char* Name() const override { return "window"; }
    void EndFrame() override;
    SDL_Window* Window() const { return window_; }
    // Whether presenting waits for the display's refresh.
    bool Vsync() const { return vsync_; }

protected:
    bool SmoothScaling() const override { return true; }

private:
    WindowRenderBackend() = default;
    SDL_Window* window_ = nullptr;
    bool vsync_ = false;
};

}  // namespace Orvel
