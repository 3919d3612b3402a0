#pragma once
#include "app/Options.h"
#include "platform/world/World.h"

namespace Orvel {
class RecordingTouchSource;
}

namespace Orvel::App {

// Replays or records the touches of a run, as the options ask.
class TouchSession {
public:
    // False (with the reason logged) when a replay file cannot be used.
    bool Begin(World& world, const Options& options);
    // Writes the recording, if one was asked for.
    void End();

private:
    RecordingTouchSource* recorder_ = nullptr;  // owned by the world's touch input
    std::string recordPath_;
};

}  // namespace Orvel::App
