#pragma once
// The mixer's buses: a tree by path ("bus:/" is the master, "bus:/train/engine" sits under
// "bus:/train"). Each bus has a volume of its own, set at once or faded over real seconds; what
// it gives the events on it is its volume times its parents'. Buses are never removed, so an id
// stays good for the world's life.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

using SoundBusId = int;
constexpr SoundBusId kNoSoundBus = -1;

class SoundBuses {
public:
    static constexpr SoundBusId kMaster = 0;

    SoundBuses();

    // The bus at this path, or kNoSoundBus.
    SoundBusId Find(std::string_view path) const;
    // The bus at this path, made with its parents when missing; kNoSoundBus for a path that is no bus path.
    SoundBusId Add(std::string_view path);
    size_t Count() const { return buses_.size(); }

    const std::string& Path(SoundBusId bus) const { return buses_[Index(bus)].path; }
    SoundBusId Parent(SoundBusId bus) const { return buses_[Index(bus)].parent; }
    // True when the bus is `ancestor` or lies under it.
    bool IsUnder(SoundBusId bus, SoundBusId ancestor) const;

    // The bus's own volume, 0..1.
    float Volume(SoundBusId bus) const { return buses_[Index(bus)].volume; }
    // Its volume times its parents'.
    float EffectiveVolume(SoundBusId bus) const;
    // Clamped to 0..1; ends a fade under way.
    void SetVolume(SoundBusId bus, float volume);
    // From the volume it has now to the target over this many seconds; a new fade replaces the one
    // under way, and no time (or none left) sets the target at once.
    void FadeTo(SoundBusId bus, float target, float seconds);
    bool IsFading(SoundBusId bus) const { return buses_[Index(bus)].fading; }

    // Moves the fades on; the buses whose volume changed since the last call of TakeChanged are listed there.
    void Advance(double seconds);
    // The buses whose volume changed since the last call, in order of change; the list is cleared
    // by the next call. Allocates nothing once the list has held every bus.
    const std::vector<SoundBusId>& TakeChanged();

private:
    struct Bus {
        std::string path;
        SoundBusId parent = kNoSoundBus;
        float volume = 1;
        bool fading = false;
        bool changed = false;
        float fadeFrom = 1;
        float fadeTo = 1;
        double fadeLength = 0;
        double fadeElapsed = 0;
    };

    size_t Index(SoundBusId bus) const;
    void Change(SoundBusId bus, float volume);

    std::vector<Bus> buses_;
    int fades_ = 0;  // buses fading now: a quiet mix walks none
    std::vector<SoundBusId> changed_;
    std::vector<SoundBusId> taken_;
};

}  // namespace Orvel
