#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Orvel::Core {

// Body nodes of a figure's rig, found by object name at creation.
enum class ECharacterNode : int32_t {
    None = 0,
    Root = 1,
    Body = 2,
    Hip = 3,
    Tummy = 4,
    Shoulders = 5,
    Head = 6,
    ArmLeft = 7,
    ArmRight = 8,
    HandLeft = 9,
    HandRight = 10,
    LegLeft = 11,
    LegRight = 12,
    FeetLeft = 13,
    FeetRight = 14,
    Waist = 15,
    Hat = 16,
    Face = 17,
};

inline constexpr int kCharacterNodeCount = 18;

const char* ToString(ECharacterNode node);
// Rig objects are named by hand ("Hand_Left", "handleft"): underscores are dropped and letter
// case is ignored.
std::optional<ECharacterNode> ParseCharacterNode(std::string_view objectName);

}  // namespace Orvel::Core
