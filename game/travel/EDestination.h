#pragma once
// The places the train stops at. The value minus one is the place's slot in the destination
// manager; None is a track piece that leads nowhere and has no slot.
#include <cstdint>
#include <span>

#include "platform/data/FieldCodec.h"

namespace Orvel::Game {

enum class EDestination : int32_t {
    None = 0,
    Intro = 1,
    Forest = 2,
    Beach = 3,
    Candy = 4,
    Mural = 5,
    Market = 6,
    Home = 7,
};

// Every value but None has a slot.
inline constexpr int kDestinationSlotCount = 7;

// The slot of a place, or -1 for None and values outside the enumeration.
constexpr int DestinationSlot(EDestination d) {
    const int v = static_cast<int>(d);
    return v >= 1 && v <= kDestinationSlotCount ? v - 1 : -1;
}

inline constexpr EnumName<EDestination> kEDestinationNames[] = {
    {"None", EDestination::None},     {"Intro", EDestination::Intro},   {"Forest", EDestination::Forest},
    {"Beach", EDestination::Beach},   {"Candy", EDestination::Candy},   {"Mural", EDestination::Mural},
    {"Market", EDestination::Market}, {"Home", EDestination::Home},
};
constexpr std::span<const EnumName<EDestination>> EnumNames(EDestination) { return kEDestinationNames; }

}  // namespace Orvel::Game
