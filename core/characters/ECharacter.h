#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Orvel {
template <class E>
struct EnumName;
}

namespace Orvel::Core {

// The animal figures. The first three are the birds; Any stands for no particular figure.
enum class ECharacter : int32_t {
    Bird1 = 0,
    Bird2 = 1,
    Bird3 = 2,
    Wolf = 3,
    Pig = 4,
    Cat = 5,
    Any = 6,
};

const char* ToString(ECharacter character);
// Exact letter case: a figure's object name is its kind, and "wolf" is a typo, not a wolf.
std::optional<ECharacter> ParseCharacter(std::string_view name);
// The kinds as scene data names them (exact letter case), Any included.
std::span<const EnumName<ECharacter>> EnumNames(ECharacter);
constexpr bool IsBird(ECharacter c) {
    return c == ECharacter::Bird1 || c == ECharacter::Bird2 || c == ECharacter::Bird3;
}

}  // namespace Orvel::Core
