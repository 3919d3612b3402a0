/*
 * Converts sound effect values to their names and back through one table whose positions are the
 * enum's numbers. The list handed to scene data is built from the same table, so writing, parsing
 * and scene data agree on the spelling.
 */
#include "core/audio/EAudio.h"

#include <array>
#include <cctype>

#include "platform/data/FieldCodec.h"

namespace Orvel::Core {
namespace {

// Order matters: position i must hold the name of value i, so DoorOpen, value 7, stands eighth.
constexpr std::array<std::string_view, kEAudioCount> kNames = {
    "CarEngineRun",  "CarEngineStart",   "CarHitGround",   "CharacterDrop",    "CharacterGrab",     "CharacterPickupItem",
    "DoorClose",     "DoorOpen",         "GarageDoorClose", "GarageDoorOpen",  "GenericDrop",       "GenericGrab",
    "ItemClothBack", "ItemClothOn",      "ItemHeadOn",     "ItemPickup",       "StoreCashMachine",  "StoreDoorClose",
    "StoreDoorOpen", "StoreDropOnScale", "StoreScan",      "StoreStickerApply", "StoreStickerShow", "Teleport",
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::array<EnumName<EAudio>, kEAudioCount> MakeEnumNames() {
    std::array<EnumName<EAudio>, kEAudioCount> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = {kNames[i], static_cast<EAudio>(i)};
    return names;
}

}  // namespace

// The unnamed argument only picks the overload by its type. The array is static, so the returned
// span stays valid after the call.
std::span<const EnumName<EAudio>> EnumNames(EAudio) {
    static const std::array<EnumName<EAudio>, kEAudioCount> names = MakeEnumNames();
    return names;
}

std::string EAudioName(EAudio audio) {
    auto index = static_cast<int32_t>(audio);
    if (index < 0 || index >= kEAudioCount) return std::to_string(index);
    return std::string(kNames[static_cast<size_t>(index)]);
}

// Leaves out untouched when no name matches; "dooropen" gives value 7.
bool TryParseEAudio(std::string_view name, EAudio& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoringCase(name, kNames[i])) {
            out = static_cast<EAudio>(i);
            return true;
        }
    return false;
}

}  // namespace Orvel::Core
