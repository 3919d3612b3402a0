/*
 * Lets the flags be combined and tested through their int32_t values, and gives them names for
 * data and a number for streams.
 */
#pragma once
#include <cstdint>
#include <ostream>
#include <span>

#include "platform/data/FieldCodec.h"

namespace Orvel::Core {

// How a figure admires what it was dressed in; bit flags (3 is both).
enum class EAdmire : int32_t {
    None = 0,
    Sound = 1,
    Animation = 2,
};

constexpr EAdmire operator|(EAdmire a, EAdmire b) {
    return static_cast<EAdmire>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EAdmire operator&(EAdmire a, EAdmire b) {
    return static_cast<EAdmire>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Compares with the flag instead of with zero, so a combined flag needs both bits: Sound tested
// for Sound | Animation gives false. Testing for None gives true for any value.
constexpr bool HasFlag(EAdmire value, EAdmire flag) { return (value & flag) == flag; }

// Data names; both bits are "SoundAndAnimation".
inline std::span<const EnumName<EAdmire>> EnumNames(EAdmire) {
    // Static, so the returned span stays valid after the call.
    static constexpr EnumName<EAdmire> kNames[] = {{"None", EAdmire::None},
                                                   {"Sound", EAdmire::Sound},
                                                   {"Animation", EAdmire::Animation},
                                                   {"SoundAndAnimation", EAdmire::Sound | EAdmire::Animation}};
    return kNames;
}

// Writes the number, not the data name: both bits print as 3.
inline std::ostream& operator<<(std::ostream& out, EAdmire value) { return out << static_cast<int32_t>(value); }

}  // namespace Orvel::Core
