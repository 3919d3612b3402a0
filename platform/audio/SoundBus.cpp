#include "platform/audio/SoundBus.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundEventFile.h"

namespace Orvel {
namespace {

// Steps of a fixed frame add up to a fade's length only to within rounding: a fade this close to
// its end has ended, so its target is reached on the frame that completes the time.
constexpr double kFadeEndTolerance = 1e-6;

}  // namespace

SoundBuses::SoundBuses() {
    buses_.push_back(Bus{"bus:/"});
    changed_.reserve(8);
    taken_.reserve(8);
}

size_t SoundBuses::Index(SoundBusId bus) const {
    // Ids come from Find and Add; anything else reads as the master rather than out of bounds.
    return bus >= 0 && static_cast<size_t>(bus) < buses_.size() ? static_cast<size_t>(bus) : 0;
}

SoundBusId SoundBuses::Find(std::string_view path) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].path == path) return static_cast<SoundBusId>(i);
    return kNoSoundBus;
}

SoundBusId SoundBuses::Add(std::string_view path) {
    if (!IsValidBusPath(path)) return kNoSoundBus;
    if (SoundBusId found = Find(path); found != kNoSoundBus) return found;
    // The parent is the path up to the last '/', or the master for a bus right under it.
    const size_t slash = path.find_last_of('/');
    const std::string_view parentPath = slash <= 4 ? std::string_view("bus:/") : path.substr(0, slash);
    const SoundBusId parent = Add(parentPath);
    Bus bus;
    bus.path = std::string(path);
    bus.parent = parent;
    buses_.push_back(std::move(bus));
    changed_.reserve(buses_.size());
    taken_.reserve(buses_.size());
    return static_cast<SoundBusId>(buses_.size() - 1);
}

bool SoundBuses::IsUnder(SoundBusId bus, SoundBusId ancestor) const {
    for (SoundBusId b = bus; b != kNoSoundBus; b = buses_[Index(b)].parent)
        if (b == ancestor) return true;
    return false;
}

float SoundBuses::EffectiveVolume(SoundBusId bus) const {
    float volume = 1;
    for (SoundBusId b = bus; b != kNoSoundBus; b = buses_[Index(b)].parent) volume *= buses_[Index(b)].volume;
    return volume;
}

void SoundBuses::Change(SoundBusId bus, float volume) {
    Bus& b = buses_[Index(bus)];
    if (b.volume == volume) return;
    b.volume = volume;
    if (!b.changed) {
        b.changed = true;
        changed_.push_back(bus);
    }
}

void SoundBuses::SetVolume(SoundBusId bus, float volume) {
    Bus& b = buses_[Index(bus)];
    if (b.fading) --fades_;
    b.fading = false;
    Change(bus, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
}

void SoundBuses::FadeTo(SoundBusId bus, float target, float seconds) {
    const float to = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f;
    if (!std::isfinite(seconds) || seconds <= kFadeEndTolerance) {
        SetVolume(bus, to);
        return;
    }
    Bus& b = buses_[Index(bus)];
    if (!b.fading) ++fades_;
    b.fading = true;
    b.fadeFrom = b.volume;
    b.fadeTo = to;
    b.fadeLength = seconds;
    b.fadeElapsed = 0;
}

void SoundBuses::Advance(double seconds) {
    if (fades_ == 0 || !(seconds > 0)) return;
    for (size_t i = 0; i < buses_.size(); ++i) {
        Bus& b = buses_[i];
        if (!b.fading) continue;
        b.fadeElapsed += seconds;
        if (b.fadeElapsed >= b.fadeLength - kFadeEndTolerance) {
            b.fading = false;
            --fades_;
            Change(static_cast<SoundBusId>(i), b.fadeTo);
        } else {
            const double t = b.fadeElapsed / b.fadeLength;
            Change(static_cast<SoundBusId>(i), static_cast<float>(b.fadeFrom + (b.fadeTo - b.fadeFrom) * t));
        }
    }
}

const std::vector<SoundBusId>& SoundBuses::TakeChanged() {
    taken_.clear();
    std::swap(taken_, changed_);
    for (SoundBusId bus : taken_) buses_[Index(bus)].changed = false;
    return taken_;
}

}  // namespace Orvel
