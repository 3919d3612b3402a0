#pragma once
// The sound sets of the food sound player as the scene lists them: pick-up sounds per food type,
// eating sounds per food type (with an optional chance draw and sets of a figure's own), drinking
// sounds per drink type. Clips and chances are unique queues, so nothing repeats back to back.
#include <array>
#include <cstdint>
#include <vector>

#include "core/characters/ECharacter.h"
#include "core/foundation/Queues.h"
#include "core/items/FoodEnums.h"

namespace Orvel::Core {

struct FoodSelectAudio {
    EFoodType foodType = EFoodType::Cruncy;
    QueueAudioClip clips;
};

struct FoodAudioCharacter {
    ECharacter character = ECharacter::Any;
    QueueAudioClip clips;
};

inline constexpr int kCharacterKindCount = static_cast<int>(ECharacter::Any) + 1;

struct FoodAudio {
    EFoodType foodType = EFoodType::Cruncy;
    // Whether a bite makes a sound; empty means always.
    QueueBool chance;
    // The general sounds, for figures without a set of their own.
    QueueAudioClip clips;
    std::vector<FoodAudioCharacter> overrides;

    // Built at the player's creation from overrides: a figure's index into overrides, -1 for none.
    // Empty overrides leave it none at all.
    bool hasPerCharacter = false;
    std::array<int8_t, kCharacterKindCount> perCharacter{};

    // The figure's own queue, or null when it has none (Any never has one).
    QueueAudioClip* ClipsOf(ECharacter character) {
        const auto i = static_cast<int32_t>(character);
        if (!hasPerCharacter || character == ECharacter::Any || i < 0 || i >= kCharacterKindCount) return nullptr;
        const int8_t at = perCharacter[static_cast<size_t>(i)];
        return at < 0 ? nullptr : &overrides[static_cast<size_t>(at)].clips;
    }
};

struct DrinkAudio {
    EDrink drink = EDrink::Default;
    QueueAudioClip clips;
};

}  // namespace Orvel::Core
