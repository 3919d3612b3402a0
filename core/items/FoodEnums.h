#pragma once
// The food kinds as scene data names them, and what a food item does once it has been eaten.
// EFoodType and EDrink are declared with the figure's eating contract.
#include <cstdint>
#include <span>

#include "core/characters/CharacterFoodLinks.h"
#include "platform/data/FieldCodec.h"

namespace Orvel::Core {

enum class EFoodEatenAction : int32_t {
    Destroy = 0,
    Hide = 1,
    Callback = 2,
};

inline constexpr EnumName<EFoodType> kEFoodTypeNames[] = {{"Cruncy", EFoodType::Cruncy},
                                                          {"Fruit", EFoodType::Fruit},
                                                          {"Gooey", EFoodType::Gooey},
                                                          {"Apple", EFoodType::Apple},
                                                          {"Soup", EFoodType::Soup}};
constexpr std::span<const EnumName<EFoodType>> EnumNames(EFoodType) { return kEFoodTypeNames; }

inline constexpr EnumName<EDrink> kEDrinkNames[] = {{"Default", EDrink::Default}};
constexpr std::span<const EnumName<EDrink>> EnumNames(EDrink) { return kEDrinkNames; }

inline constexpr EnumName<EFoodEatenAction> kEFoodEatenActionNames[] = {{"Destroy", EFoodEatenAction::Destroy},
                                                                        {"Hide", EFoodEatenAction::Hide},
                                                                        {"Callback", EFoodEatenAction::Callback}};
constexpr std::span<const EnumName<EFoodEatenAction>> EnumNames(EFoodEatenAction) { return kEFoodEatenActionNames; }

}  // namespace Orvel::Core
