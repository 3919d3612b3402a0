/*
 * Answers the output size in pixels from a service of the running world, so worlds do not share a
 * size.
 */
#include "platform/camera/Screen.h"

#include "platform/log/Log.h"
#include "platform/services/Services.h"

namespace Orvel {

namespace {

// The drawable area of one world's output.
struct ScreenSize : Service {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

// Without a running world the reference size answers.
const ScreenSize& Current() {
    // One shared constant, returned by reference like the world's own size; SetSize never writes
    // to it, and logs an error instead when no world is running.
    static const ScreenSize reference;
    const ScreenSize* own = RunningService<ScreenSize>();
    return own ? *own : reference;
}

}  // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }

void Screen::SetSize(int width, int height) {
    ScreenSize* own = RunningService<ScreenSize>();
    if (!own) {
        Log::Error("The screen size cannot be set to ", width, " x ", height, ": no world is running");
        return;
    }
    own->width = width < 1 ? 1 : width;
    own->height = height < 1 ? 1 : height;
}

float Screen::Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

}  // namespace Orvel
