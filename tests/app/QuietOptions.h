#pragma once
#include "app/Options.h"

namespace Orvel::App::Testing {

// Options for a run inside a test: no window and no sound device, whatever the machine has.
inline Options QuietOptions() {
    Options options;
    options.headless = true;
    options.mute = true;
    return options;
}

}  // namespace Orvel::App::Testing
