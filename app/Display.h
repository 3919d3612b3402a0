#pragma once
#include <cstdint>
#include <memory>

#include "app/Options.h"
#include "platform/world/World.h"

namespace Orvel {
class SdlTouchSource;
}

namespace Orvel::App {

// Where the program draws: a window where there is a display (unless asked to run headless),
// otherwise SDL's software renderer at the 2048 x 1536 reference size, which screenshots read.
struct Display {
    bool windowed = false;
    SdlTouchSource* touches = nullptr;  // the window's fingers and mouse, owned by the world's touch input

    // Sets up drawing (and, in a window, mouse and touch input) for the world.
    static Display Open(World& world, const Options& options);
    // Hands the window's pending events to input; false once the window was asked to close.
    bool PumpEvents(World& world);
    // In a window, waits out the rest of a frame's time: a fixed game step must not run faster
    // than real time where the display does not hold presents to its refresh rate.
    void PaceFrame(double frameSeconds);

private:
    uint64_t lastFrameCounter_ = 0;
};

}  // namespace Orvel::App
