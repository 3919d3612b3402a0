/*
 * Turns body node values into names and finds the node that a rig object's name stands for. Both
 * directions use one table whose index is the node's number.
 */
#include "core/characters/ECharacterNode.h"

#include <array>
#include <cctype>
#include <string>

namespace Orvel::Core {
namespace {
constexpr std::array<const char*, kCharacterNodeCount> kNames = {
    "None",     "Root",      "Body",    "Hip",      "Tummy",   "Shoulders", "Head",     "ArmLeft",  "ArmRight",
    "HandLeft", "HandRight", "LegLeft", "LegRight", "FeetLeft", "FeetRight", "Waist",   "Hat",      "Face"};

// The length check comes first because the loop reads b at a's indexes. The casts keep negative
// char values out of tolower, where they would be undefined.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* ToString(ECharacterNode node) {
    const auto i = static_cast<size_t>(node);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<ECharacterNode> ParseCharacterNode(std::string_view objectName) {
    std::string stripped;
    stripped.reserve(objectName.size());
    for (char c : objectName)
        if (c != '_') stripped.push_back(c);
    // "Hand_Left" becomes "HandLeft" and gives index 9. Other extra characters, such as a space or
    // a number suffix, prevent a match.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(stripped, kNames[i])) return static_cast<ECharacterNode>(i);
    return std::nullopt;
}

}  // namespace Orvel::Core
