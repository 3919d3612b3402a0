/*
 * Converts the figure kinds to and from text through one table of names. A kind's number is its
 * index in that table, so both directions and the list for scene data rest on the same order.
 */
#include "core/characters/ECharacter.h"

#include <array>

#include "platform/data/FieldCodec.h"

namespace Orvel::Core {
namespace {
// The order must match the enum values: Wolf is 3, so "Wolf" stands at index 3.
constexpr std::array<const char*, 7> kNames = {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat", "Any"};
}

const char* ToString(ECharacter character) {
    // A negative value becomes a huge unsigned index, so the single upper bound check catches it
    // too.
    const auto i = static_cast<size_t>(character);
    return i < kNames.size() ? kNames[i] : "";
}

// The parameter only selects the overload. The table is built on the first call and has static
// storage, so the returned span stays valid.
std::span<const EnumName<ECharacter>> EnumNames(ECharacter) {
    static const std::array<EnumName<ECharacter>, kNames.size()> names = [] {
        std::array<EnumName<ECharacter>, kNames.size()> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = {kNames[i], static_cast<ECharacter>(i)};
        return out;
    }();
    return names;
}

std::optional<ECharacter> ParseCharacter(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<ECharacter>(i);
    return std::nullopt;
}

}  // namespace Orvel::Core
