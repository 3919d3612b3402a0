#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Orvel::Core {

// Animation ids of a figure. The numbers are fixed (scenes store them); each name is also the
// animator state that plays it and the clip that state shows.
enum class ECharacterAnimation : int32_t {
    None = -1,
    Default = 0,
    Sit = 10,
    SitArms = 11,
    Bath = 12,
    Bed = 13,
    Swing = 14,
    Pickup = 20,
    Fall = 21,
    Land = 22,
    Guitar = 23,
    Sing = 24,
    Eat = 25,
    GuitarHold = 26,
    Wave = 27,
    Drink = 28,
    JumpStart = 30,
    JumpFall = 31,
    JumpLand = 32,
    Dance_1 = 50,
    Dance_2 = 51,
    Dance_3 = 52,
    Dance_4 = 53,
    Dance_5 = 54,
    Dance_6 = 55,
    Dance_7 = 56,
    Dance_8 = 57,
    HeadBob = 70,
    HeadBob2 = 71,
    HeadBob3 = 72,
    Swag = 73,
    SwagWave = 74,
    Scare_1 = 75,
    Scare_2 = 76,
    Scare_3 = 77,
};

// The state and clip name; "" for a number that is no animation.
const char* ToString(ECharacterAnimation animation);
// Scenes and queues hold ids as plain numbers: only the listed ones are animations.
std::optional<ECharacterAnimation> CharacterAnimationFromId(int id);

}  // namespace Orvel::Core
