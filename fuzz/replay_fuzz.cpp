// Feeds arbitrary bytes to the touch recording reader, then plays what it accepted into a world's
// touch input for a few frames. Nothing may crash or trip a sanitizer, whatever the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzScratch.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/TouchInput.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/TouchRecording.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = Orvel::Fuzz::Scratch::Get().Write("replay.json", data, size);
    std::string error;
    std::optional<Orvel::TouchRecording> recording = Orvel::TouchRecording::Load(file.string(), &error);
    if (!recording) return 0;

    // A bounded number of frames: far-off frame numbers only make the replay wait.
    const int frames = recording->frames.empty() ? 1 : std::clamp(recording->frames.back().frame + 1, 1, 120);
    Orvel::World world;
    Orvel::TouchInput::Of(world).SetSource(std::make_unique<Orvel::ReplayTouchSource>(std::move(*recording)));
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    return 0;
}
