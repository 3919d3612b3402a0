// Feeds arbitrary bytes to the reader of sound events; an event that reads is played on an
// emitter, its parameters swept through and past their ranges while its bus fades, for a few
// frames. Nothing here may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Orvel::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    using namespace Orvel;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    World world;
    World::CurrentScope scope(world);
    auto& catalogue = world.GetModule<AssetCatalogue>();
    catalogue.SetContentRoot("/nonexistent");  // only the fuzzed event, never the content folder
    std::vector<int16_t> samples(2205, 1000);
    catalogue.Add<AudioClip>("loops/TrainEngine", AudioClip::FromSamples("TrainEngine", 22050, 1, std::move(samples)));
    auto& bank = world.GetModule<SoundEventBank>();
    if (!bank.AddFromText(text, "Fuzz")) return 0;

    auto& emitter = world.CreateObject("Emitter").AddComponent<SoundEventEmitter>();
    emitter.SetEvent("Fuzz");
    emitter.Play();
    const SoundEventDescription* event = emitter.Event();
    if (!event) return 0;
    bank.FadeBus(event->bus, 0.2f, 0.05f);
    const float values[] = {-1e7f, -1, 0, 0.5f, 1, 1e7f};
    for (int frame = 0; frame < 6; ++frame) {
        for (const auto& p : event->parameters) emitter.SetParameter(p.name, values[frame]);
        world.Step(1.0f / 60.0f);
    }
    emitter.Stop();
    world.Step(1.0f / 60.0f);
    return 0;
}
