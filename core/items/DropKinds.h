#pragma once
// The kinds of drop. A target of kind T takes only droppable objects of the same kind; the value a
// droppable object reports tells the target what it is (which hand, which slot, food or drink).
#include <cstdint>
#include <span>

#include "platform/data/FieldCodec.h"

namespace Orvel::Core {

// Which hand takes an item: Any lets the figure choose, Both is a two-handed item.
enum class EHand : int32_t { Any = 0, Left = 1, Right = 2, Both = 3 };

// Where a place holds what it took. Its numbers match EHand: a place's None reads as no hand.
enum class EHoldSide : int32_t { None = 0, Left = 1, Right = 2, Both = 3 };

enum class EClothing : int32_t { Head = 0, Face = 1, Neck = 2, Body = 3, BodyFront = 4 };

enum class EFoodGroup : int32_t { Food = 0, Drink = 1 };

enum class EItemWaistGroup : int32_t { Unused = 0 };

inline constexpr EnumName<EHand> kEHandNames[] = {
    {"Any", EHand::Any}, {"Left", EHand::Left}, {"Right", EHand::Right}, {"Both", EHand::Both}};
constexpr std::span<const EnumName<EHand>> EnumNames(EHand) { return kEHandNames; }

inline constexpr EnumName<EHoldSide> kEHoldSideNames[] = {
    {"None", EHoldSide::None}, {"Left", EHoldSide::Left}, {"Right", EHoldSide::Right}, {"Both", EHoldSide::Both}};
constexpr std::span<const EnumName<EHoldSide>> EnumNames(EHoldSide) { return kEHoldSideNames; }

inline constexpr EnumName<EClothing> kEClothingNames[] = {{"Head", EClothing::Head},
                                                          {"Face", EClothing::Face},
                                                          {"Neck", EClothing::Neck},
                                                          {"Body", EClothing::Body},
                                                          {"BodyFront", EClothing::BodyFront}};
constexpr std::span<const EnumName<EClothing>> EnumNames(EClothing) { return kEClothingNames; }

inline constexpr EnumName<EFoodGroup> kEFoodGroupNames[] = {{"Food", EFoodGroup::Food}, {"Drink", EFoodGroup::Drink}};
constexpr std::span<const EnumName<EFoodGroup>> EnumNames(EFoodGroup) { return kEFoodGroupNames; }

inline constexpr EnumName<EItemWaistGroup> kEItemWaistGroupNames[] = {{"Unused", EItemWaistGroup::Unused}};
constexpr std::span<const EnumName<EItemWaistGroup>> EnumNames(EItemWaistGroup) { return kEItemWaistGroupNames; }

}  // namespace Orvel::Core
