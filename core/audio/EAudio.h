#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Orvel {
template <class E>
struct EnumName;
}

namespace Orvel::Core {

// The shared sound effects. Each value's name is the name of its clip (content/audio/<Name>.wav).
enum class EAudio : int32_t {
    CarEngineRun = 0,
    CarEngineStart = 1,
    CarHitGround = 2,
    CharacterDrop = 3,
    CharacterGrab = 4,
    CharacterPickupItem = 5,
    DoorClose = 6,
    DoorOpen = 7,
    GarageDoorClose = 8,
    GarageDoorOpen = 9,
    GenericDrop = 10,
    GenericGrab = 11,
    ItemClothBack = 12,
    ItemClothOn = 13,
    ItemHeadOn = 14,
    ItemPickup = 15,
    StoreCashMachine = 16,
    StoreDoorClose = 17,
    StoreDoorOpen = 18,
    StoreDropOnScale = 19,
    StoreScan = 20,
    StoreStickerApply = 21,
    StoreStickerShow = 22,
    Teleport = 23,
};

inline constexpr int kEAudioCount = 24;

// The value's name; a number outside the enumeration is written as its decimal value.
std::string EAudioName(EAudio audio);
// Reads a value's name, ignoring letter case.
bool TryParseEAudio(std::string_view name, EAudio& out);
// The names scene data spells the values with (makes EAudio a field type and an asset key).
std::span<const EnumName<EAudio>> EnumNames(EAudio);

}  // namespace Orvel::Core
