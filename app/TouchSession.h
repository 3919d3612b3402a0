#pragma once
#include "app/Options.h"
#include "platform/world/World.h"

namespace Orvel::App {

// Replays or records the touches of a run, as the options ask.
class TouchSession {
public:
    // False (with the reason logged) when a replay file cannot be used or a recording could not
    // be written where asked.
    bool Begin(World& world, const Options& options);
    // Writes the recording, if one was asked for.
    void End(World& world);

private:
    std::string recordPath_;
};

}  // namespace Orvel::App
