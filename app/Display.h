#pragma once
#include <cstdint>

#include "app/Options.h"
#include "app/QuitKeys.h"
#include "platform/world/World.h"

namespace Orvel::App {

// Where the program draws: a window where there is a display (unless asked to run headless),
// otherwise SDL's software renderer at the 2048 x 1536 reference size, which screenshots read.
struct Display {
    bool windowed = false;

    // Sets up drawing (and, in a window, mouse and touch input) for the world.
    static Display Open(World& world, const Options& options);
    // Hands the window's pending events to the world's touch input, whatever source it has by
    // then; false once the window was asked to close (its close button) or the parents' quit keys
    // were held long enough.
    bool PumpEvents(World& world);
    // In a window, waits out the rest of the frame: the game steps a fixed time each frame, so
    // frames must not come faster than that, whether or not presents wait for the display's refresh.
    void PaceFrame(double frameSeconds);

private:
    uint64_t nextFrameCounter_ = 0;
    QuitKeys quitKeys_;
};

}  // namespace Orvel::App
