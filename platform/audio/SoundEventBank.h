#pragma once
// The world's sound events and buses (world.GetModule<SoundEventBank>()). On first use it reads
// every event in content/audio/events/ (a file that does not read is logged with its file and
// field and left out) and makes the buses they name. Looking up an event, a bus or a parameter
// that is not there logs one warning per name and gives nothing, so a per-frame caller is not
// flooded. At the end of each frame, before the mix is rendered, bus fades move on and the
// events playing on a bus that changed take its new volume.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundBus.h"
#include "platform/audio/SoundEventDescription.h"
#include "platform/scene/Ref.h"
#include "platform/world/World.h"

namespace Orvel {

class SoundEventEmitter;

class SoundEventBank final : public WorldModule {
public:
    explicit SoundEventBank(World& world);
    ~SoundEventBank() override;

    // The named event, or null with one warning per unknown name.
    SoundEventDescriptionPtr Find(std::string_view name);
    // The same without the warning.
    SoundEventDescriptionPtr FindQuietly(std::string_view name);
    // Reads an event from text (tests, tools) and puts it in under the name, replacing one of that
    // name; its bus is made. False with the error logged and in `error`.
    bool AddFromText(std::string_view text, const std::string& name, std::string* error = nullptr);

    // Buses: the master "bus:/" and every bus an event names, with their parents.
    SoundBusId FindBus(std::string_view path);  // kNoSoundBus with one warning per unknown path
    SoundBusId AddBus(std::string_view path);   // for buses no event names yet
    float BusVolume(std::string_view path);     // its own volume; 0 for an unknown bus
    void SetBusVolume(std::string_view path, float volume);
    void FadeBus(std::string_view path, float target, float seconds);
    bool IsBusFading(std::string_view path);
    SoundBuses& Buses();

    // Logs "text" once per key in this world.
    void WarnOnce(std::string_view key, std::string_view text);

private:
    friend class SoundEventEmitter;

    void EnsureLoaded();
    void LoadFolder();
    void Listen(SoundEventEmitter& emitter);
    void OnFrameEnd();

    World& world_;
    World::HookId hook_ = 0;
    bool loaded_ = false;
    SoundBuses buses_;
    std::vector<SoundEventDescriptionPtr> events_;
    std::set<std::string, std::less<>> warned_;
    // The emitters that played since they were last seen stopped: those a bus change reaches.
    std::vector<Ref<SoundEventEmitter>> playing_;
};

}  // namespace Orvel
